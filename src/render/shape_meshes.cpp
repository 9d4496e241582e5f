/*
 * Builds indexed triangle lists for a box, a sphere and a capsule. The box is put together from
 * six separate faces by add_face(), while the sphere and the capsule share latitude_mesh() and
 * differ only in whether the equator is doubled. Indices are 16-bit, so a mesh must stay within
 * 65536 vertices.
 */
#include "render/shape_meshes.h"

#include <cmath>

namespace sp::render {

namespace {

constexpr float kPi = 3.14159265358979f;

// Each face gets four vertices of its own, since the corners of a box need a different normal per
// face. u and v must be unit vectors with u x v = n, or the winding turns inward.
void add_face(MeshData& m, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
    const auto base = static_cast<uint16_t>(m.vertices.size());
    const glm::vec3 c = n * 0.5f;
    m.vertices.push_back({c - u * 0.5f - v * 0.5f, n, 0.0f});
    m.vertices.push_back({c + u * 0.5f - v * 0.5f, n, 0.0f});
    m.vertices.push_back({c + u * 0.5f + v * 0.5f, n, 0.0f});
    m.vertices.push_back({c - u * 0.5f + v * 0.5f, n, 0.0f});
    // Counter-clockwise seen from outside with u x v = n.
    for (uint16_t i : {0, 1, 2, 0, 2, 3})
        m.indices.push_back(static_cast<uint16_t>(base + i));
}

// Rings of latitude from the north pole (ring 0) to the south pole; `split` duplicates the
// equator so the two halves can part.
MeshData latitude_mesh(int segments, int rings, bool split) {
    MeshData m;
    std::vector<float> polar;  // angle from the north pole per emitted ring
    std::vector<float> sides;
    for (int r = 0; r <= rings; ++r) {
        float a = kPi * static_cast<float>(r) / static_cast<float>(rings);
        // Compared in integers, so it is exact, and it holds only when the ring count is even.
        bool equator = 2 * r == rings;
        // Four rings with a split emit six: 0, 45, 90, 90, 135 and 180 degrees, with sides +1, +1,
        // +1, -1, -1, -1. The strip between the two equator rings has no area until the halves
        // part, and then it becomes the capsule's straight wall.
        if (split && equator) {
            polar.push_back(a);
            sides.push_back(1.0f);
            polar.push_back(a);
            sides.push_back(-1.0f);
            continue;
        }
        polar.push_back(a);
        sides.push_back(!split ? 0.0f : (2 * r < rings ? 1.0f : -1.0f));
    }
    // The first and last column share a position, which closes the seam without wrapping indices.
    const int columns = segments + 1;
    for (size_t r = 0; r < polar.size(); ++r) {
        for (int s = 0; s <= segments; ++s) {
            float az = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 n(std::sin(polar[r]) * std::cos(az), std::cos(polar[r]),
                        std::sin(polar[r]) * std::sin(az));
            m.vertices.push_back({n * 0.5f, n, sides[r]});
        }
    }
    for (size_t r = 0; r + 1 < polar.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // a is a vertex on this ring and b the one below it: with 8 segments, r = 1 and s = 2
            // give 11 and 20.
            auto a = static_cast<uint16_t>(static_cast<int>(r) * columns + s);
            auto b = static_cast<uint16_t>(a + columns);
            // Outward-facing with the azimuth running towards +z from +x.
            for (uint16_t i : {a, static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(a + 1),
                               static_cast<uint16_t>(b + 1), b})
                m.indices.push_back(i);
        }
    }
    return m;
}

}  // namespace

MeshData box_mesh() {
    MeshData m;
    add_face(m, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    add_face(m, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    add_face(m, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    add_face(m, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    add_face(m, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    add_face(m, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    return m;
}

MeshData sphere_mesh(int segments, int rings) {
    return latitude_mesh(segments, rings, false);
}

// An odd ring count is raised by one, 7 to 8, because only an even count has a ring on the equator
// to split.
MeshData capsule_mesh(int segments, int rings) {
    return latitude_mesh(segments, rings + rings % 2, true);
}

}  // namespace sp::render
