/*
 * Exercises the shape queries of the physics geometry code: ray and sphere casts, closest points,
 * overlap tests and capsule push-out. Tables of hand-worked cases pin exact distances, points and
 * normals on round-numbered shapes. Two tests with seeded random scenes then check one query
 * against another, casts against closest_point and penetration against overlaps, so an error in
 * one shows up as a disagreement. The last test feeds in degenerate shapes, rays and radii and
 * expects no hit, no overlap and no NaN.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace sp::geom {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kRoot2 = std::sqrt(2.0f);

// Takes degrees and an axis of any non-zero length, since the axis is normalised here; a zero axis
// would yield NaN.
glm::quat about(glm::vec3 axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// The tolerance is absolute and applies to each component separately. A NaN component fails too,
// because no comparison with NaN holds.
void expect_vec(glm::vec3 actual, glm::vec3 expected, const std::string& what, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// One row of a cast table. Rows that expect a miss stop after hit, and the defaulted fields behind
// it are then not read.
struct CastCase {
    const char* name;
    Shape shape;
    glm::vec3 origin;
    glm::vec3 dir;
    float max_distance;
    bool hit;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// The fatal assertion leaves only this function, so the remaining rows of the table still run. It
// also guards the dereferences below: a row that wrongly misses returns here, and an expected miss
// leaves on the next line.
void check(const CastCase& c, const std::optional<Hit>& hit) {
    ASSERT_EQ(hit.has_value(), c.hit) << c.name;
    if (!hit) return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
    expect_vec(hit->point, c.point, std::string(c.name) + " point");
    expect_vec(hit->normal, c.normal, std::string(c.name) + " normal");
}

// The quaternion is written w first, so {1, 0, 0, 0} is no rotation. The last member holds half
// extents, which puts the faces at -1 and +1 on each axis.
const Box kCube{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}};
const Sphere kBall{{0, 0, 0}, 1.0f};
// The two points are the ends of the core segment, not the tips. With radius 0.5 the solid reaches
// from y = -1.5 to y = 1.5.
const Capsule kPill{{0, -1, 0}, {0, 1, 0}, 0.5f};

// Besides plain hits, the rows fix the boundary rules. A hit exactly at the maximum distance
// counts and a start inside a shape reports nothing. A start on a box face hits at distance 0 when
// moving in and misses when moving out. The distance is a length in world units even for a
// direction that is not unit: {3, 0, 0} still gives 4, not 4/3.
TEST(GeometryRaycast, HitsMissesAndStartsAgainstEachShape) {
    const glm::vec3 x(1, 0, 0);
    // Expected values come from plain geometry. The diagonal box ray covers 3 units in x at 0.8
    // per unit, so it travels 3.75 and reaches y = -3 + 0.6 * 3.75 = -0.75. The cube turned 45
    // degrees has the outline |x| + |z| = sqrt(2), so at z = 0.3 the surface lies at x = 0.3 -
    // sqrt(2). The ray parallel to the capsule's axis at offset 0.2 meets the lower cap sqrt(0.25
    // - 0.04) = sqrt(0.21) below the segment end.
    const CastCase cases[] = {
        {"box face from -x", kCube, {-5, 0, 0}, x, 100, true, 4, {-1, 0, 0}, {-1, 0, 0}},
        {"box face from above",
         kCube,
         {0.3f, 5, -0.2f},
         {0, -1, 0},
         100,
         true,
         4,
         {0.3f, 1, -0.2f},
         {0, 1, 0}},
        {"box diagonal onto x face",
         kCube,
         {-4, -3, 0},
         {0.8f, 0.6f, 0},
         100,
         true,
         3.75f,
         {-1, -0.75f, 0},
         {-1, 0, 0}},
        {"box grazing top edge", kCube, {-5, 1, 0}, x, 100, true, 4, {-1, 1, 0}, {-1, 0, 0}},
        {"box miss above", kCube, {-5, 1.01f, 0}, x, 100, false},
        {"box behind", kCube, {5, 0, 0}, x, 100, false},
        {"box beyond max", kCube, {-5, 0, 0}, x, 3.99f, false},
        {"box exactly at max", kCube, {-5, 0, 0}, x, 4.0f, true, 4, {-1, 0, 0}, {-1, 0, 0}},
        {"box start inside", kCube, {0.5f, 0.5f, 0.5f}, x, 100, false},
        {"box start on face moving in", kCube, {-1, 0, 0}, x, 100, true, 0, {-1, 0, 0}, {-1, 0, 0}},
        {"box start on face moving out", kCube, {-1, 0, 0}, -x, 100, false},
        {"box rotated 90 about z",
         Box{{0, 0, 0}, about({0, 0, 1}, 90), {2, 0.5f, 1}},
         {-5, 0, 0},
         x,
         100,
         true,
         4.5f,
         {-0.5f, 0, 0},
         {-1, 0, 0}},
        {"box rotated 90 about z, from above",
         Box{{0, 0, 0}, about({0, 0, 1}, 90), {2, 0.5f, 1}},
         {0, 5, 0},
         {0, -1, 0},
         100,
         true,
         3,
         {0, 2, 0},
         {0, 1, 0}},
        {"box rotated 45 about y",
         Box{{0, 0, 0}, about({0, 1, 0}, 45), {1, 1, 1}},
         {-5, 0, 0.3f},
         x,
         100,
         true,
         5 - (kRoot2 - 0.3f),
         {0.3f - kRoot2, 0, 0.3f},
         {-0.70710678f, 0, 0.70710678f}},
        {"box off centre",
         Box{{10, 2, 3}, {1, 0, 0, 0}, {1, 2, 3}},
         {10, 2, -10},
         {0, 0, 1},
         100,
         true,
         10,
         {10, 2, 0},
         {0, 0, -1}},
        {"sphere centre", kBall, {-5, 0, 0}, x, 100, true, 4, {-1, 0, 0}, {-1, 0, 0}},
        {"sphere off centre",
         kBall,
         {-5, 0.6f, 0},
         x,
         100,
         true,
         4.2f,
         {-0.8f, 0.6f, 0},
         {-0.8f, 0.6f, 0}},
        {"sphere diagonal",
         kBall,
         {3, 3, 3},
         -glm::normalize(glm::vec3(1)),
         100,
         true,
         3 * std::sqrt(3.0f) - 1,
         glm::normalize(glm::vec3(1)),
         glm::normalize(glm::vec3(1))},
        {"sphere tangent", kBall, {-5, 1, 0}, x, 100, true, 5, {0, 1, 0}, {0, 1, 0}},
        {"sphere miss", kBall, {-5, 1.01f, 0}, x, 100, false},
        {"sphere behind", kBall, {5, 0, 0}, x, 100, false},
        {"sphere start inside", kBall, {0.2f, 0, 0}, x, 100, false},
        {"sphere beyond max", kBall, {-5, 0, 0}, x, 3.9f, false},
        {"capsule body", kPill, {-5, 0, 0}, x, 100, true, 4.5f, {-0.5f, 0, 0}, {-1, 0, 0}},
        {"capsule body diagonal",
         kPill,
         {-5, -2, 0},
         glm::normalize(glm::vec3(5, 2, 0)),
         100,
         true,
         std::sqrt(4.5f * 4.5f + 1.8f * 1.8f),
         {-0.5f, -0.2f, 0},
         {-1, 0, 0}},
        {"capsule body at cap seam",
         kPill,
         {-5, 1, 0},
         x,
         100,
         true,
         4.5f,
         {-0.5f, 1, 0},
         {-1, 0, 0}},
        {"capsule top cap from above",
         kPill,
         {0, 5, 0},
         {0, -1, 0},
         100,
         true,
         3.5f,
         {0, 1.5f, 0},
         {0, 1, 0}},
        {"capsule top cap from side",
         kPill,
         {-5, 1.3f, 0},
         x,
         100,
         true,
         4.6f,
         {-0.4f, 1.3f, 0},
         {-0.8f, 0.6f, 0}},
        {"capsule along axis off centre",
         kPill,
         {0.2f, -5, 0},
         {0, 1, 0},
         100,
         true,
         5 - 1 - std::sqrt(0.21f),
         {0.2f, -1 - std::sqrt(0.21f), 0},
         {0.4f, -2 * std::sqrt(0.21f), 0}},
        {"capsule miss", kPill, {-5, 0, 0.51f}, x, 100, false},
        {"capsule miss above caps", kPill, {-5, 1.51f, 0}, x, 100, false},
        {"capsule start in body", kPill, {0.1f, 0, 0}, x, 100, false},
        {"capsule start in cap", kPill, {0, 1.2f, 0}, {0, 1, 0}, 100, false},
        {"capsule with equal ends is a sphere",
         Capsule{{0, 0, 0}, {0, 0, 0}, 1},
         {-5, 0.6f, 0},
         x,
         100,
         true,
         4.2f,
         {-0.8f, 0.6f, 0},
         {-0.8f, 0.6f, 0}},
        {"infinite max distance", kCube, {-5, 0, 0}, x, kInf, true, 4, {-1, 0, 0}, {-1, 0, 0}},
        {"non-unit direction", kBall, {-5, 0, 0}, {3, 0, 0}, 100, true, 4, {-1, 0, 0}, {-1, 0, 0}},
    };
    for (const auto& c : cases)
        check(c, raycast(c.shape, c.origin, c.dir, c.max_distance));
}

// The distance is how far the sphere's centre travels, while the point is the contact on the
// shape, so the two differ by the radius along the normal. Against the cube face the centre stops
// at x = -1.5 after 3.5 units, yet the point is at x = -1.
TEST(GeometrySphereCast, FacesEdgesCornersAndStarts) {
    const glm::vec3 x(1, 0, 0);
    // Gap in x between centre and corner at contact, for a path 0.3 beyond the corner in both y
    // and z: 0.5² - (0.3² + 0.3²) = 0.25 - 0.18, whose root is about 0.265. The 0.25 is tied to
    // the radius 0.5 passed in the loop below.
    const float corner_dx = std::sqrt(0.25f - 0.18f);
    // Edges and corners must act as rounded, not as a box grown by the radius. At 0.36 past the
    // corner on two axes the path is sqrt(0.2592), about 0.509, away and misses, although each
    // offset alone is under 0.5. The start at (-1.4, 1.4) is likewise about 0.566 from the edge,
    // so it is not yet overlapping; it touches once the x gap shrinks from 0.4 to 0.3, after 0.1
    // units.
    const CastCase cases[] = {
        {"box face", kCube, {-5, 0, 0}, x, 100, true, 3.5f, {-1, 0, 0}, {-1, 0, 0}},
        {"box face near edge",
         kCube,
         {-5, 0.99f, 0.2f},
         x,
         100,
         true,
         3.5f,
         {-1, 0.99f, 0.2f},
         {-1, 0, 0}},
        {"box edge", kCube, {-5, 1.3f, 0}, x, 100, true, 3.6f, {-1, 1, 0}, {-0.8f, 0.6f, 0}},
        {"box corner",
         kCube,
         {-5, 1.3f, 1.3f},
         x,
         100,
         true,
         4 - corner_dx,
         {-1, 1, 1},
         glm::vec3(-corner_dx, 0.3f, 0.3f) / 0.5f},
        {"box top face from above",
         kCube,
         {0.5f, 5, 0.5f},
         {0, -1, 0},
         100,
         true,
         3.5f,
         {0.5f, 1, 0.5f},
         {0, 1, 0}},
        {"box miss past corner", kCube, {-5, 1.36f, 1.36f}, x, 100, false},
        {"box miss past edge", kCube, {-5, 1.51f, 0}, x, 100, false},
        {"box starts overlapping", kCube, {-1.3f, 0, 0}, x, 100, false},
        {"box starts in edge region outside",
         kCube,
         {-1.4f, 1.4f, 0},
         x,
         100,
         true,
         0.1f,
         {-1, 1, 0},
         {-0.6f, 0.8f, 0}},
        {"box beyond max", kCube, {-5, 0, 0}, x, 3.4f, false},
        {"box rotated 45 about y, edge first",
         Box{{0, 0, 0}, about({0, 1, 0}, 45), {1, 1, 1}},
         {-5, 0, 0},
         x,
         100,
         true,
         5 - kRoot2 - 0.5f,
         {-kRoot2, 0, 0},
         {-1, 0, 0}},
        {"sphere", kBall, {-5, 0, 0}, x, 100, true, 3.5f, {-1, 0, 0}, {-1, 0, 0}},
        {"sphere glancing",
         kBall,
         {-5, 1.2f, 0},
         x,
         100,
         true,
         5 - 0.9f,
         {-0.6f, 0.8f, 0},
         {-0.6f, 0.8f, 0}},
        {"sphere starts overlapping", kBall, {-1.4f, 0, 0}, x, 100, false},
        {"capsule body", kPill, {-5, 0.5f, 0}, x, 100, true, 4, {-0.5f, 0.5f, 0}, {-1, 0, 0}},
        {"capsule cap", kPill, {0, 5, 0}, {0, -1, 0}, 100, true, 3, {0, 1.5f, 0}, {0, 1, 0}},
        {"capsule miss", kPill, {-5, 0, 1.01f}, x, 100, false},
    };
    for (const auto& c : cases)
        check(c, sphere_cast(c.shape, c.origin, 0.5f, c.dir, c.max_distance));
}

// Independent check of exactness: a cast's hit must be where the distance to the shape (from
// closest_point, which shares no code with the casts) first reaches the cast radius.
TEST(GeometryCasts, AgreeWithClosestPointOnRandomScenes) {
    // The fixed seed makes a failing index repeatable with the same toolchain. Each scene consumes
    // draws from this one generator, so adding or removing a draw changes every scene after it.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    const auto random_vec = [&] { return glm::vec3(u(rng), u(rng), u(rng)); };
    const auto random_shape = [&](int kind) -> Shape {
        const glm::vec3 c = random_vec();
        if (kind == 0) {
            const glm::quat q = glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng)));
            // The added 0.1 keeps every half extent positive, since a box with a zero extent
            // counts as invalid and could not be hit. The radii below get the same offset.
            return Box{c, q, glm::abs(random_vec()) * 1.5f + 0.1f};
        }
        if (kind == 1) return Sphere{c, std::abs(u(rng)) + 0.1f};
        return Capsule{c, c + random_vec() * 2.0f, std::abs(u(rng)) * 0.8f + 0.1f};
    };
    // Shapes are solid to closest_point, which returns an inside point unchanged. The gap is
    // therefore 0 anywhere inside and never negative, so it cannot tell how deep a point lies.
    const auto gap = [](const Shape& s, glm::vec3 p) {
        return glm::length(closest_point(s, p) - p);
    };
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Shape shape = random_shape(i % 3);
        const glm::vec3 origin = random_vec() * 6.0f;
        // Aims back towards the world origin, near which the shapes are placed, with a jitter of
        // up to 0.2 per axis so that hits are not all central and some casts miss.
        const glm::vec3 dir = glm::normalize(random_vec() * 0.2f + (-origin) / 6.0f);
        // i / 3 moves on once per round of the three shape kinds, so whole rounds alternate: i = 0
        // to 2 cast spheres, 3 to 5 cast rays, and each kind meets both.
        const float radius = (i / 3) % 2 ? 0.0f : std::abs(u(rng)) + 0.05f;
        const float max_distance = 12.0f;
        // A cast that starts in overlap reports no hit, which the walk below would take for a
        // wrong miss.
        if (gap(shape, origin) <= radius + 1e-4f) continue;  // starts touching: skip
        // Radius 0 has to go through raycast because sphere_cast rejects it and would report a
        // miss.
        const auto hit = radius > 0.0f ? sphere_cast(shape, origin, radius, dir, max_distance)
                                       : raycast(shape, origin, dir, max_distance);
        // After a miss the whole range is walked, so a hit that the cast overlooked is caught as
        // well.
        const float end = hit ? hit->distance : max_distance;
        // The slack absorbs rounding for spheres. For a ray it clamps to 0, and the strict
        // comparison below then demands a gap above zero.
        const float clear = std::max(radius - 1e-4f, 0.0f);  // a ray must stay strictly out
        // k stops at 199, so the last sample lies at 99.5% of the way. The end itself is left out
        // because the gap there equals the radius; it gets its own check further down. Samples are
        // at most 12 / 200 = 0.06 apart.
        for (int k = 0; k < 200; ++k) {
            const float t = end * static_cast<float>(k) / 200.0f;
            ASSERT_GT(gap(shape, origin + t * dir), clear) << "cast " << i << " t " << t;
        }
        if (!hit) continue;
        ++hits;
        const glm::vec3 centre = origin + hit->distance * dir;
        ASSERT_NEAR(gap(shape, centre), radius, 2e-4f) << "cast " << i;
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-4f);
        // Stepping back from the centre by the radius against the normal must land on the reported
        // point. This ties distance, normal and point together; for a ray the step is zero and the
        // centre is the point.
        expect_vec(centre - hit->normal * radius, hit->point, "contact point", 2e-4f);
        // Shows only that the point is not outside, as inside points map to themselves. The step
        // along the normal below also bounds how far inside it could be: a point deeper than about
        // 5e-3 would not gain enough gap.
        expect_vec(closest_point(shape, hit->point), hit->point, "point on surface", 2e-4f);
        // The normal points out: a step along it leaves the shape.
        EXPECT_GT(gap(shape, hit->point + hit->normal * 1e-2f), 5e-3f) << "cast " << i;
    }
    EXPECT_GT(hits, 1000);  // the scene is aimed at the shapes: most casts must hit
}

// Shapes count as solid, so a point inside comes back unchanged rather than being moved to the
// surface. In the rotated row the 90 degree turn brings the half extent 2 onto y, so the top lies
// at y = 2.
TEST(GeometryClosestPoint, OutsideInsideAndRotated) {
    struct Case {
        const char* name;
        Shape shape;
        glm::vec3 p;
        glm::vec3 expected;
    } cases[] = {
        {"box face", kCube, {3, 0.5f, 0}, {1, 0.5f, 0}},
        {"box edge", kCube, {3, 3, 0.2f}, {1, 1, 0.2f}},
        {"box corner", kCube, {-3, 3, 3}, {-1, 1, 1}},
        {"box inside is itself", kCube, {0.2f, -0.3f, 0.9f}, {0.2f, -0.3f, 0.9f}},
        {"box rotated", Box{{0, 0, 0}, about({0, 0, 1}, 90), {2, 0.5f, 1}}, {0, 5, 0}, {0, 2, 0}},
        {"sphere", kBall, {0, 0, 4}, {0, 0, 1}},
        {"sphere inside", kBall, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},
        {"capsule body", kPill, {3, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"capsule cap", kPill, {0, 4, 0}, {0, 1.5f, 0}},
    };
    for (const auto& c : cases)
        expect_vec(closest_point(c.shape, c.p), c.expected, c.name);
}

// Touching counts as overlap here, in contrast to penetration, which reports nothing for mere
// contact.
TEST(GeometryOverlaps, PairsOfEveryKind) {
    // Two cubes whose only separating direction is the cross product of an edge of each.
    const Box tilted_a{{0, 0, 0}, about({1, 0, 0}, 45), {1, 1, 1}};
    // The first box has a ridge along x at its top, y = sqrt(2); this one has a ridge along z at
    // its bottom, sqrt(2) below its centre. The ridges cross at right angles and meet when the
    // centres are 2 * sqrt(2) apart, so the two rows using this sit 0.1 on either side of contact.
    const auto tilted_b = [](float y) { return Box{{0, y, 0}, about({0, 0, 1}, 45), {1, 1, 1}}; };
    // Near-miss rows bracket the true distance. The corner (1, 1, 1) is sqrt(0.75), about 0.866,
    // from (1.5, 1.5, 1.5), between radii 0.8 and 0.9. The capsule running along the edge is 0.3 *
    // sqrt(2), about 0.424, away, between 0.4 and 0.43.
    struct Case {
        const char* name;
        Shape a;
        Shape b;
        bool overlap;
    } cases[] = {
        {"sphere box face", Sphere{{1.4f, 0, 0}, 0.5f}, kCube, true},
        {"sphere box touching", Sphere{{1.5f, 0, 0}, 0.5f}, kCube, true},
        {"sphere box apart", Sphere{{1.51f, 0, 0}, 0.5f}, kCube, false},
        {"sphere near box corner", Sphere{{1.5f, 1.5f, 1.5f}, 0.8f}, kCube, false},
        {"sphere on box corner", Sphere{{1.5f, 1.5f, 1.5f}, 0.9f}, kCube, true},
        {"sphere inside box", Sphere{{0, 0, 0}, 0.1f}, kCube, true},
        {"spheres touching", Sphere{{2, 0, 0}, 1}, kBall, true},
        {"spheres apart", Sphere{{2.01f, 0, 0}, 1}, kBall, false},
        {"sphere capsule body", Sphere{{0.9f, 0.3f, 0}, 0.5f}, kPill, true},
        {"sphere capsule past cap", Sphere{{0, 2.01f, 0}, 0.5f}, kPill, false},
        {"capsule box crossing", Capsule{{-3, 0, 0}, {3, 0, 0}, 0.1f}, kCube, true},
        {"capsule box near edge", Capsule{{-3, 1.3f, 1.3f}, {3, 1.3f, 1.3f}, 0.4f}, kCube, false},
        {"capsule box on edge", Capsule{{-3, 1.3f, 1.3f}, {3, 1.3f, 1.3f}, 0.43f}, kCube, true},
        {"capsule box end near face", Capsule{{1.2f, 0, 0}, {4, 0, 0}, 0.19f}, kCube, false},
        {"capsules skew apart", Capsule{{-1, 0, 1.1f}, {1, 0, 1.1f}, 0.5f}, kPill, false},
        {"capsules skew close", Capsule{{-1, 0, 0.9f}, {1, 0, 0.9f}, 0.5f}, kPill, true},
        {"capsules parallel", Capsule{{0.9f, -5, 0}, {0.9f, 5, 0}, 0.5f}, kPill, true},
        {"boxes rotated overlap", Box{{1.9f, 0, 0}, about({0, 1, 0}, 45), {1, 1, 1}}, kCube, true},
        {"boxes rotated apart", Box{{2.5f, 0, 0}, about({0, 1, 0}, 45), {1, 1, 1}}, kCube, false},
        {"boxes apart only by an edge axis", tilted_a, tilted_b(2 * kRoot2 + 0.1f), false},
        {"boxes edges crossing", tilted_a, tilted_b(2 * kRoot2 - 0.1f), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.overlap) << c.name;
        // The answer must not depend on argument order, and the table lists most mixed pairs in
        // one order only.
        EXPECT_EQ(overlaps(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

// The normal points the way the mover has to go to leave the shape, and the depth is how far. Both
// are zero by default in the rows without penetration.
TEST(GeometryPenetration, CapsuleMoverAgainstEachShape) {
    // Half extent 0.5 puts the top at y = 0.5. A mover whose lower core end is at 0.8 with radius
    // 0.5 reaches down to 0.3, hence the depth 0.2.
    const Box floor{{0, 0, 0}, {1, 0, 0, 0}, {5, 0.5f, 5}};
    // When the core itself is inside, the depth is the way out for the core plus the radius: at x
    // = 0.8 that is 0.2 + 0.25 = 0.45. The core across the edge lies at 1.8 / sqrt(2) along the
    // diagonal while the edge is at sqrt(2), so the depth is about 0.141 + 0.1. With the sphere
    // centre on the core, sideways directions tie, and the row pins +x as the one chosen.
    struct Case {
        const char* name;
        Capsule mover;
        Shape shape;
        bool penetrating;
        glm::vec3 normal{0.0f};
        float depth = 0.0f;
    } cases[] = {
        {"standing in the floor", {{0, 0.8f, 0}, {0, 2, 0}, 0.5f}, floor, true, {0, 1, 0}, 0.2f},
        {"above the floor", {{0, 1.1f, 0}, {0, 2, 0}, 0.5f}, floor, false},
        {"touching the floor", {{0, 1.0f, 0}, {0, 2, 0}, 0.5f}, floor, false},
        {"against a wall", {{1.3f, -0.5f, 0}, {1.3f, 0.5f, 0}, 0.5f}, kCube, true, {1, 0, 0}, 0.2f},
        {"core inside, near +x face",
         {{0.8f, -0.5f, 0}, {0.8f, 0.5f, 0}, 0.25f},
         kCube,
         true,
         {1, 0, 0},
         0.45f},
        {"core across an edge",
         {{0.4f, 1.4f, 0}, {1.4f, 0.4f, 0}, 0.1f},
         kCube,
         true,
         {0.70710678f, 0.70710678f, 0},
         kRoot2 - 1.8f / kRoot2 + 0.1f},
        {"beside a sphere",
         {{0, -1, 0}, {0, 1, 0}, 0.5f},
         Sphere{{1.2f, 0.5f, 0}, 1},
         true,
         {-1, 0, 0},
         0.3f},
        {"above a sphere",
         {{0, 2, 0}, {0, 3, 0}, 0.5f},
         Sphere{{0, 0, 0}, 1.7f},
         true,
         {0, 1, 0},
         0.2f},
        {"sphere centre on the core",
         {{0, -1, 0}, {0, 1, 0}, 0.5f},
         Sphere{{0, 0, 0}, 1},
         true,
         {1, 0, 0},
         1.5f},
        {"capsules side by side",
         {{0, -1, 0}, {0, 1, 0}, 0.5f},
         Capsule{{0.8f, -1, 0}, {0.8f, 1, 0}, 0.5f},
         true,
         {-1, 0, 0},
         0.2f},
        {"capsules apart",
         {{0, -1, 0}, {0, 1, 0}, 0.5f},
         Capsule{{1.01f, -1, 0}, {1.01f, 1, 0}, 0.5f},
         false},
        {"capsules crossing cores",
         {{0, -1, 0}, {0, 1, 0}, 0.5f},
         Capsule{{-1, 0, 0}, {1, 0, 0}, 0.5f},
         true,
         {0, 0, 1},
         1.0f},
    };
    for (const auto& c : cases) {
        const auto p = penetration(c.mover, c.shape);
        ASSERT_EQ(p.has_value(), c.penetrating) << c.name;
        if (!p) continue;
        EXPECT_NEAR(p->depth, c.depth, 1e-4f) << c.name;
        // Coincident cores have no preferred side: only the length and the depth are fixed.
        if (std::string(c.name) == "capsules crossing cores") {
            // Either sign of z is at right angles to both cores and equally short, so only the
            // magnitude is compared.
            EXPECT_NEAR(std::abs(p->normal.z), 1.0f, 1e-4f);
        } else {
            expect_vec(p->normal, c.normal, c.name);
        }
        // Moving the mover out by the result must leave it just touching.
        const Capsule moved{c.mover.a + p->normal * (p->depth + 1e-3f),
                            c.mover.b + p->normal * (p->depth + 1e-3f), c.mover.radius};
        // The extra 1e-3 in the move is needed because overlaps also reports exact contact as
        // true.
        EXPECT_FALSE(overlaps(Shape{moved}, c.shape)) << c.name;
    }
}

// Random movers: a reported push must separate, a slightly shorter one must not, and no
// penetration means no overlap deeper than touching.
TEST(GeometryPenetration, PushOutIsTightOnRandomPairs) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    const auto random_vec = [&] { return glm::vec3(u(rng), u(rng), u(rng)); };
    int pushes = 0;
    for (int i = 0; i < 3000; ++i) {
        Shape shape;
        if (i % 3 == 0) {
            shape = Box{random_vec(), glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng))),
                        glm::abs(random_vec()) + 0.2f};
        } else if (i % 3 == 1) {
            shape = Sphere{random_vec(), std::abs(u(rng)) + 0.2f};
        } else {
            shape = Capsule{random_vec(), random_vec() * 2.0f, std::abs(u(rng)) * 0.5f + 0.1f};
        }
        const glm::vec3 a = random_vec() * 2.0f;
        const Capsule mover{a, a + random_vec(), std::abs(u(rng)) * 0.6f + 0.1f};
        const auto p = penetration(mover, shape);
        // Dereferences p, so it may only be called after the empty case has been handled below.
        const auto shifted = [&](float by) {
            return Shape{Capsule{mover.a + p->normal * by, mover.b + p->normal * by, mover.radius}};
        };
        if (!p) {
            // Radii start at 0.1, so the shrunk one stays positive. An invalid capsule would never
            // overlap and the check would pass without testing anything.
            const Capsule shrunk{mover.a, mover.b, mover.radius - 1e-3f};
            EXPECT_FALSE(overlaps(Shape{shrunk}, shape)) << "pair " << i;
            continue;
        }
        ++pushes;
        EXPECT_GT(p->depth, 0.0f);
        EXPECT_NEAR(glm::length(p->normal), 1.0f, 1e-4f);
        EXPECT_FALSE(overlaps(shifted(p->depth + 2e-3f), shape)) << "pair " << i;
        // Together with the line above this brackets the depth to within 2e-3 along the reported
        // normal. It does not show that no other direction would be shorter. For a depth under
        // 2e-3 the shift turns negative and moves the mover further in, where overlap is still
        // expected.
        EXPECT_TRUE(overlaps(shifted(p->depth - 2e-3f), shape)) << "pair " << i;
    }
    // Keeps the test from passing emptily if penetration stopped reporting anything.
    EXPECT_GT(pushes, 500);
}

// Covers segments that shrink to a point, where a solver dividing by the squared length would
// break down, and nearest points that must be clamped to the ends.
TEST(GeometrySegments, ClosestPointsOfSegmentPairs) {
    struct Case {
        const char* name;
        glm::vec3 p0, p1, q0, q1, on_first, on_second;
    } cases[] = {
        {"skew crossing", {-1, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 1}, {0, 0, 0}, {0, 0, 1}},
        {"clamped ends", {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {1, 0, 0}, {2, 1, 0}},
        {"point and segment", {0, 2, 0}, {0, 2, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 0}},
        {"two points", {0, 0, 0}, {0, 0, 0}, {0, 3, 0}, {0, 3, 0}, {0, 0, 0}, {0, 3, 0}},
    };
    for (const auto& c : cases) {
        const SegmentPoints s = closest_points(c.p0, c.p1, c.q0, c.q1);
        expect_vec(s.on_first, c.on_first, c.name);
        expect_vec(s.on_second, c.on_second, c.name);
    }
    // Parallel overlapping segments: any pair at the right distance will do.
    const SegmentPoints par = closest_points({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0});
    // The segments run side by side from x = 1 to x = 2, so the nearest pair is not unique and
    // only its length is fixed.
    EXPECT_NEAR(glm::length(par.on_first - par.on_second), 1.0f, 1e-5f);
    // Segment against a box, nearest to an edge-and-corner region.
    const SegmentPoints box = closest_points({3, 0, 2}, {0, 3, 2}, kCube);
    // Along this segment x + y = 3 and z = 2, so its midpoint is nearest to the box, with the z
    // gap of 1 the same all along it.
    expect_vec(box.on_first, {1.5f, 1.5f, 2}, "segment side");
    expect_vec(box.on_second, {1, 1, 1}, "box side");
    // The same through a rotated box: the segment and box points keep their distance.
    const Box turned{{0, 0, 0}, about({0, 1, 0}, 90), {1, 1, 1}};
    const SegmentPoints tb = closest_points({3, 0, 2}, {0, 3, 2}, turned);
    // A quarter turn maps the cube onto itself, so the distance is that of the unrotated case:
    // offsets 0.5, 0.5 and 1 give sqrt(0.25 + 0.25 + 1).
    EXPECT_NEAR(glm::length(tb.on_first - tb.on_second), std::sqrt(1.5f), 1e-5f);
}

TEST(GeometryDegenerate, BadInputNeverHits) {
    // This ray, with a range of 100, hits each of the good shapes below, so a miss there can only
    // come from the one bad value in the row.
    const glm::vec3 o(-5, 0, 0);
    const glm::vec3 x(1, 0, 0);
    const Shape bad_shapes[] = {
        Box{{0, 0, 0}, {1, 0, 0, 0}, {1, 0, 1}},
        Box{{0, 0, 0}, {1, 0, 0, 0}, {1, -1, 1}},
        Box{{0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1}},
        Box{{kNaN, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
        Box{{0, 0, 0}, {1, 0, 0, 0}, {1, kInf, 1}},
        Sphere{{0, 0, 0}, 0},
        Sphere{{0, 0, 0}, -1},
        Sphere{{0, 0, 0}, kNaN},
        Capsule{{0, 0, 0}, {0, 1, 0}, 0},
        Capsule{{0, kNaN, 0}, {0, 1, 0}, 0.5f},
    };
    for (const auto& s : bad_shapes) {
        EXPECT_FALSE(is_valid(s));
        EXPECT_FALSE(raycast(s, o, x, 100));
        EXPECT_FALSE(sphere_cast(s, o, 0.5f, x, 100));
        // A sphere of radius 2 at the origin would overlap these shapes if their bad values were
        // ignored, so false has to come from the rejection.
        EXPECT_FALSE(overlaps(Shape{Sphere{{0, 0, 0}, 2}}, s));
        EXPECT_FALSE(overlaps(s, Shape{kCube}));
        EXPECT_FALSE(penetration(Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}, s));
    }
    // A direction of length 1e-7 is refused just like a zero one, and so is a range of exactly 0.
    // An infinite range is absent on purpose, as the raycast table expects it to work.
    struct Ray {
        const char* name;
        glm::vec3 origin, dir;
        float max_distance;
    } bad_rays[] = {
        {"zero direction", o, {0, 0, 0}, 100},   {"tiny direction", o, {1e-7f, 0, 0}, 100},
        {"NaN direction", o, {kNaN, 0, 0}, 100}, {"infinite direction", o, {kInf, 0, 0}, 100},
        {"NaN origin", {kNaN, 0, 0}, x, 100},    {"zero max distance", o, x, 0},
        {"negative max distance", o, x, -1},     {"NaN max distance", o, x, kNaN},
    };
    const Shape good[] = {kCube, kBall, kPill};
    for (const auto& r : bad_rays) {
        for (const auto& s : good) {
            EXPECT_FALSE(raycast(s, r.origin, r.dir, r.max_distance)) << r.name;
            EXPECT_FALSE(sphere_cast(s, r.origin, 0.5f, r.dir, r.max_distance)) << r.name;
        }
    }
    // Zero is refused too, so a caller wanting a ray has to use raycast rather than a sphere of no
    // size.
    for (float radius : {0.0f, -1.0f, kNaN, kInf}) {
        for (const auto& s : good)
            EXPECT_FALSE(sphere_cast(s, o, radius, x, 100)) << radius;
    }
    // Closest points of degenerate shapes fall back to zero size, never NaN.
    expect_vec(closest_point(Box{{1, 2, 3}, {1, 0, 0, 0}, {-1, -1, -1}}, {5, 5, 5}), {1, 2, 3},
               "negative box");
    // Unlike the casts, closest_point has no way to report failure, so a negative size acts as
    // zero and the answer collapses to the centre.
    expect_vec(closest_point(Sphere{{1, 2, 3}, -1}, {5, 2, 3}), {1, 2, 3}, "negative sphere");
}

}  // namespace
}  // namespace sp::geom
