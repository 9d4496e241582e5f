#pragma once
// Unit meshes of the primitive shapes. A box spans -0.5..0.5; a sphere has diameter 1.
// A capsule is a sphere of diameter 1 cut at its equator: `side` is +1 on the top half and
// -1 on the bottom one, so the vertex shader can pull the halves apart to any height.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace sp::render {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    float side;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

MeshData box_mesh();
MeshData sphere_mesh(int segments, int rings);
MeshData capsule_mesh(int segments, int rings);

}  // namespace sp::render
