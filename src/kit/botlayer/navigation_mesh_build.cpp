// The Recast pipeline: boxes -> heightfield -> regions -> polygons -> Detour mesh.
#include <array>
#include <cmath>
#include <cstring>

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/util/log.h"
#include "kit/botlayer/nav_mesh_data.h"

namespace sp::botlayer::detail {

// Appends to both lists, so several boxes share one soup; `base` shifts the indices past earlier
// corners (8 for the second box). Bits 0, 1 and 2 of a corner's number choose the + or - side in
// x, y and z, so corner 5 is (+, -, +).
void box_triangles(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
    int base = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        glm::vec3 p = box.center + box.rotation * (sign * box.half_extents);
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    // Corner bit patterns per face; the winding is fixed below against the face normal.
    static constexpr std::array<std::array<int, 4>, 6> faces{
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    auto corner = [&](int i) {
        return glm::vec3(verts[(base + i) * 3], verts[(base + i) * 3 + 1],
                         verts[(base + i) * 3 + 2]);
    };
    for (const auto& f : faces) {
        // Entries 0 and 2 of a face are diagonal corners, so their midpoint is the face's centre.
        glm::vec3 mid = (corner(f[0]) + corner(f[2])) * 0.5f;
        for (auto [a, b, c] : {std::array{f[0], f[1], f[2]}, std::array{f[0], f[2], f[3]}}) {
            glm::vec3 n = glm::cross(corner(b) - corner(a), corner(c) - corner(a));
            // The normal must point away from the box, since Recast judges slope by its upward
            // part and a top wound the wrong way would not be walkable. Triangle 0, 1, 3 of an
            // unrotated box has a +z normal on the -z face, so it becomes 0, 3, 1.
            if (glm::dot(n, mid - box.center) < 0) std::swap(b, c);
            tris.insert(tris.end(), {base + a, base + b, base + c});
        }
    }
}

namespace {

// The grid's memory grows with its cell count (about 70 bytes a cell): 2048 x 2048 cells, a
// 400 m square at 0.2 m cells, is the most a level may ask for.
constexpr double kMaxGridCells = 2048.0 * 2048.0;

// Counted in doubles: the int counts Recast would compute overflow first.
bool grid_within_budget(const NavSettings& s, const std::vector<float>& verts) {
    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), bmin, bmax);
    // Height plays no part, as the grid lies in x and z. At 0.2 m cells a 400 m side needs 2001
    // cells, and 2001 x 2001 fits the budget; 500 m square needs 2501 x 2501 and is refused.
    const double width = (static_cast<double>(bmax[0]) - bmin[0]) / s.cell_size + 1.0;
    const double depth = (static_cast<double>(bmax[2]) - bmin[2]) / s.cell_size + 1.0;
    if (s.cell_size > 0.0f && std::isfinite(width) && std::isfinite(depth) &&
        width * depth <= kMaxGridCells)
        return true;
    log("NavigationMesh: the level needs a grid of ", to_text(std::ceil(width)), " x ",
        to_text(std::ceil(depth)), " cells, more than the budget of ",
        static_cast<long long>(kMaxGridCells), "; no navigation mesh built");
    return false;
}

// Owns Recast's working objects for one build, so that each early return frees them. Copying is
// off because two owners would free the same memory twice.
struct RecastBuffers {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    RecastBuffers() = default;
    RecastBuffers(const RecastBuffers&) = delete;
    RecastBuffers& operator=(const RecastBuffers&) = delete;
    ~RecastBuffers() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

// Converts metres to whole cells; the region areas count cells too.
rcConfig make_config(const NavSettings& s, const std::vector<float>& verts) {
    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.max_slope;
    // Height and radius round up and climb rounds down, so rounding never lets an agent through a
    // tighter gap or up a higher step than its settings allow. The defaults give 18 cells of
    // height, 4 of climb and 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // At 0.2 m cells, isolated regions under 64 cells (2.56 square metres) are dropped, and those
    // under 400 cells (16 square metres) are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;
    rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

bool rasterize(rcContext& ctx, const rcConfig& cfg, const std::vector<float>& verts,
               const std::vector<int>& tris, RecastBuffers& b) {
    int nv = static_cast<int>(verts.size() / 3);
    int nt = static_cast<int>(tris.size() / 3);
    if (!rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return false;
    // Triangles start as not walkable and the next call marks those within the slope limit. Steep
    // ones are rasterized all the same, because they still block the way.
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *b.solid,
                              cfg.walkableClimb))
        return false;
    // The filters work on the finished spans: the first lets agents step onto low obstacles, the
    // second removes edges beside a drop deeper than the climb, the third removes floor without
    // headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
    return true;
}

// Each step reads what the one before left in the buffers, so the order is fixed and the first
// failure ends the build.
bool build_polygons(rcContext& ctx, const rcConfig& cfg, RecastBuffers& b) {
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid,
                                   *b.compact))
        return false;
    // Shrinks the floor by the agent's radius, so a path along the mesh edge keeps the body clear
    // of walls. It has to come before the distance field, which is measured from the shrunken
    // border.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact)) return false;
    if (!rcBuildDistanceField(&ctx, *b.compact)) return false;
    if (!rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    if (!rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours))
        return false;
    if (!rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.poly)) return false;
    return rcBuildPolyMeshDetail(&ctx, *b.poly, *b.compact, cfg.detailSampleDist,
                                 cfg.detailSampleMaxError, *b.detail);
}

std::unique_ptr<NavData> to_detour(const NavSettings& s, const rcConfig& cfg, RecastBuffers& b) {
    rcPolyMesh& pm = *b.poly;
    // The filter set up below accepts only polygons with flag 1, so one left at 0 could never be
    // found or crossed.
    for (int i = 0; i < pm.npolys; ++i)
        pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = b.detail->meshes;
    p.detailVerts = b.detail->verts;
    p.detailVertsCount = b.detail->nverts;
    p.detailTris = b.detail->tris;
    p.detailTriCount = b.detail->ntris;
    // Detour takes these in metres, unlike the cell counts in cfg.
    p.walkableHeight = s.agent_height;
    p.walkableRadius = s.agent_radius;
    p.walkableClimb = s.agent_climb;
    std::memcpy(p.bmin, pm.bmin, sizeof(p.bmin));
    std::memcpy(p.bmax, pm.bmax, sizeof(p.bmax));
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
    auto out = std::make_unique<NavData>();
    out->mesh.reset(dtAllocNavMesh());
    // With this flag the mesh owns `data` once init succeeds and frees it itself; after a failure
    // it is still ours to free.
    if (dtStatusFailed(out->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    // The query keeps a pointer to the mesh, so the mesh is set up first and both live in the same
    // NavData. 4096 is the limit on search nodes.
    out->query.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(out->query->init(out->mesh.get(), 4096))) return nullptr;
    out->filter.setIncludeFlags(1);
    out->polygons = pm.npolys;
    return out;
}

}  // namespace

std::unique_ptr<NavData> build_nav_data(const NavSettings& settings,
                                        const std::vector<float>& verts,
                                        const std::vector<int>& tris) {
    // The budget is checked before make_config, which computes the grid size in ints, and before
    // any large allocation.
    if (tris.empty() || !grid_within_budget(settings, verts)) return nullptr;
    // False turns off Recast's own logging and timers, so the messages here are the only report.
    rcContext ctx(false);
    rcConfig cfg = make_config(settings, verts);
    RecastBuffers buffers;
    if (!rasterize(ctx, cfg, verts, tris, buffers) || !build_polygons(ctx, cfg, buffers)) {
        log("NavigationMesh: Recast could not build the mesh");
        return nullptr;
    }
    // Recast can succeed and still leave no polygons, for instance when erosion takes away every
    // narrow floor.
    if (buffers.poly->npolys == 0) {
        log("NavigationMesh: no walkable surface in the level geometry");
        return nullptr;
    }
    auto data = to_detour(settings, cfg, buffers);
    if (!data) log("NavigationMesh: Detour could not take the mesh");
    return data;
}

}  // namespace sp::botlayer::detail
