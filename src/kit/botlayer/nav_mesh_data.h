#pragma once
// Internal: the Detour objects behind a NavigationMesh and the Recast build step.
#include <cstdint>
#include <memory>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include "kit/botlayer/navigation_mesh.h"

namespace sp::botlayer::detail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct NavQueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct NavData {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
    dtQueryFilter filter;
    int polygons = 0;
};

// Triangle soup of the boxes (12 triangles each, outward facing).
void box_triangles(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris);
// Bump when the build steps change what a given input builds: cached meshes of another
// number are built again.
inline constexpr std::uint32_t kNavBuildFormat = 1;
// Runs Recast over the soup; null (logged) when nothing walkable comes out.
std::unique_ptr<NavData> build_nav_data(const NavSettings& settings,
                                        const std::vector<float>& verts,
                                        const std::vector<int>& tris);

}  // namespace sp::botlayer::detail
