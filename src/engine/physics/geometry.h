#pragma once
// Exact analytic collision tests on world-space boxes, spheres and capsules.
//
// Conventions shared by every function here:
// - A ray or sweep is (origin, direction, max_distance). The direction should be unit length;
//   one that is not is normalised. Distances are along the unit direction.
// - A ray or sweep that starts inside a shape (strictly) reports no hit, as game engines do for
//   a cast starting inside a collider. Starting exactly on the surface and moving inwards hits
//   at distance 0.
// - Degenerate input gives no hit and never UB: a zero, negative or non-finite size (box half
//   extent, radius), NaN anywhere, a zero-length direction, max_distance <= 0 or NaN.
//   An infinite max_distance is allowed.
// - Hit normals are unit outward normals of the shape that was hit.
// - Overlap tests count touching as overlapping; penetrations need a positive depth.
#include <optional>
#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sp::geom {

// Oriented box: rotation maps the box's local axes to world axes.
struct Box {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 half_extents{0.5f};
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

// A segment a..b swept by a sphere of the given radius. a == b makes a sphere.
struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;
};

using Shape = std::variant<Box, Sphere, Capsule>;

struct Hit {
    float distance = 0.0f;  // along the unit direction (for sweeps: travel of the sphere centre)
    glm::vec3 point{0.0f};  // on the surface of the shape that was hit
    glm::vec3 normal{0.0f};
};

// Moving the capsule by normal * depth separates it from the shape (to touching).
struct Penetration {
    glm::vec3 normal{0.0f};  // unit, pointing from the shape towards the capsule
    float depth = 0.0f;      // > 0
};

// True when every size is positive and every number finite.
bool is_valid(const Box& b);
bool is_valid(const Sphere& s);
bool is_valid(const Capsule& c);
bool is_valid(const Shape& s);

// World-space bounding box of a shape (mins, maxs).
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};
Bounds bounds(const Shape& s);

// Rays.
std::optional<Hit> raycast(const Box& b, glm::vec3 origin, glm::vec3 dir, float max_distance);
std::optional<Hit> raycast(const Sphere& s, glm::vec3 origin, glm::vec3 dir, float max_distance);
std::optional<Hit> raycast(const Capsule& c, glm::vec3 origin, glm::vec3 dir, float max_distance);
std::optional<Hit> raycast(const Shape& s, glm::vec3 origin, glm::vec3 dir, float max_distance);

// A sphere of `radius` (> 0) whose centre moves from origin along dir. A sphere that overlaps
// the shape at the start reports no hit. Hit::point is the contact point on the shape.
std::optional<Hit> sphere_cast(const Box& b, glm::vec3 origin, float radius, glm::vec3 dir,
                               float max_distance);
std::optional<Hit> sphere_cast(const Sphere& s, glm::vec3 origin, float radius, glm::vec3 dir,
                               float max_distance);
std::optional<Hit> sphere_cast(const Capsule& c, glm::vec3 origin, float radius, glm::vec3 dir,
                               float max_distance);
std::optional<Hit> sphere_cast(const Shape& s, glm::vec3 origin, float radius, glm::vec3 dir,
                               float max_distance);

// Closest point of the solid shape to p (p itself when p is inside). A degenerate size counts
// as zero (the closest point of the box centre, sphere centre or segment).
glm::vec3 closest_point(const Box& b, glm::vec3 p);
glm::vec3 closest_point(const Sphere& s, glm::vec3 p);
glm::vec3 closest_point(const Capsule& c, glm::vec3 p);
glm::vec3 closest_point(const Shape& s, glm::vec3 p);

// Overlap of two solids (touching counts). Any degenerate shape overlaps nothing.
bool overlaps(const Sphere& s, const Box& b);
bool overlaps(const Sphere& s, const Sphere& o);
bool overlaps(const Sphere& s, const Capsule& c);
bool overlaps(const Capsule& c, const Box& b);
bool overlaps(const Capsule& c, const Capsule& o);
bool overlaps(const Box& b, const Box& o);
bool overlaps(const Shape& a, const Shape& b);

// How to push a capsule (a character mover) out of a shape; nullopt when not penetrating.
std::optional<Penetration> penetration(const Capsule& mover, const Box& b);
std::optional<Penetration> penetration(const Capsule& mover, const Sphere& s);
std::optional<Penetration> penetration(const Capsule& mover, const Capsule& c);
std::optional<Penetration> penetration(const Capsule& mover, const Shape& s);

// Closest points of two segments p0..p1 and q0..q1 (degenerate segments allowed).
struct SegmentPoints {
    glm::vec3 on_first{0.0f};
    glm::vec3 on_second{0.0f};
};
SegmentPoints closest_points(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1);

// Closest points of segment p0..p1 and a box.
SegmentPoints closest_points(glm::vec3 p0, glm::vec3 p1, const Box& b);

}  // namespace sp::geom
