// Standing characters against upright boxes and capsules take quick answers; on scenes around
// contact (resting a hair apart, just touching, corners, above and below) those answers must
// be the exact search's.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/geometry.h"

namespace sp::geom {
namespace {

float length2(glm::vec3 v) {
    return glm::dot(v, v);
}

struct Scene {
    std::mt19937 rng{20261224u};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // A flat offset at the given distance from the origin, in a random direction.
    glm::vec3 flat(float distance) {
        const float a = uniform(0.0f, 6.2831853f);
        return {distance * std::cos(a), 0.0f, distance * std::sin(a)};
    }
    // A standing capsule whose side comes within about reach of `near` (a few percent either
    // way, sometimes exactly a resting gap apart).
    Capsule standing_near(glm::vec3 near, float reach, float radius) {
        const float k = uniform(0.0f, 1.0f);
        const float d = k < 0.2f ? reach + 1e-3f : reach * uniform(0.9f, 1.1f);
        const glm::vec3 base = near + flat(d) + glm::vec3(0.0f, uniform(-1.2f, 1.2f), 0.0f);
        return {base, base + glm::vec3(0.0f, uniform(0.0f, 0.9f), 0.0f), radius};
    }
};

TEST(GeometryUpright, CapsuleAgainstTurnedBoxAgreesWithClosestPoints) {
    Scene s;
    int touching = 0;
    for (int i = 0; i < 20000; ++i) {
        const Box box{
            glm::vec3(s.uniform(-30, 30), s.uniform(0, 2), s.uniform(-30, 30)),
            glm::angleAxis(s.uniform(-3.2f, 3.2f), glm::vec3(0, 1, 0)),
            glm::vec3(s.uniform(0.1f, 0.5f), s.uniform(0.1f, 0.5f), s.uniform(0.1f, 0.5f))};
        const float r = s.uniform(0.2f, 0.5f);
        // Near a face, an edge or a corner of the box.
        const glm::vec3 corner = box.rotation * (box.half_extents *
                                                 glm::vec3(s.uniform(-1, 1) > 0 ? 1 : -1, 0,
                                                           s.uniform(-1, 1) > 0 ? 1 : -1) *
                                                 s.uniform(0.0f, 1.0f));
        const Capsule c = s.standing_near(box.center + corner, r, r);
        const SegmentPoints p = closest_points(c.a, c.b, box);
        const bool exact = length2(p.on_first - p.on_second) <= r * r;
        touching += exact;
        ASSERT_EQ(overlaps(c, box), exact) << "case " << i;
    }
    EXPECT_GT(touching, 2000);  // the scenes do sit around contact
    // Resting on a floor a gap above it, and sunk into it.
    const Box floor{{0, -0.5f, 0}, glm::quat(1, 0, 0, 0), {29, 0.5f, 27}};
    EXPECT_FALSE(overlaps(Capsule{{20, 0.351f, -22}, {20, 1.151f, -22}, 0.35f}, floor));
    EXPECT_TRUE(overlaps(Capsule{{20, 0.349f, -22}, {20, 1.149f, -22}, 0.35f}, floor));
}

TEST(GeometryUpright, TwoStandingCapsulesAgreeWithClosestPoints) {
    Scene s;
    for (int i = 0; i < 20000; ++i) {
        const float r = s.uniform(0.2f, 0.5f);
        const glm::vec3 at(s.uniform(-30, 30), s.uniform(0, 2), s.uniform(-30, 30));
        const Capsule other{at, at + glm::vec3(0, s.uniform(0.0f, 0.9f), 0), s.uniform(0.1f, 0.5f)};
        const Capsule c = s.standing_near(at, r + other.radius, r);
        const SegmentPoints p = closest_points(c.a, c.b, other.a, other.b);
        const float reach = r + other.radius;
        ASSERT_EQ(overlaps(c, other), length2(p.on_first - p.on_second) <= reach * reach)
            << "case " << i;
    }
}

// A cast tilted by a hair takes the exact path; straight up or down must answer alike.
void expect_same_cast(const Shape& shape, glm::vec3 origin, float radius, float up, int i) {
    const glm::vec3 straight(0.0f, up, 0.0f);
    const glm::vec3 tilted(1e-30f, up, 1e-30f);
    const auto a = sphere_cast(shape, origin, radius, straight, 1.0f);
    const auto b = sphere_cast(shape, origin, radius, tilted, 1.0f);
    ASSERT_EQ(a.has_value(), b.has_value()) << "case " << i;
    if (a) {
        EXPECT_NEAR(a->distance, b->distance, 1e-5f) << "case " << i;
    }
}

TEST(GeometryUpright, StraightCastsBesideBoxesAndCapsulesAgreeWithTheExactPath) {
    Scene s;
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        const float radius = s.uniform(0.2f, 0.5f);
        const float up = s.uniform(-1, 1) > 0 ? 1.0f : -1.0f;
        const Box box{glm::vec3(s.uniform(-30, 30), 1.0f, s.uniform(-30, 30)),
                      glm::angleAxis(s.uniform(-3.2f, 3.2f), glm::vec3(0, 1, 0)),
                      glm::vec3(0.3f, 0.4f, 0.2f)};
        const glm::vec3 edge = box.rotation * glm::vec3(0.3f, 0.0f, 0.2f);
        const glm::vec3 from = box.center + edge + s.flat(radius * s.uniform(0.9f, 1.1f)) +
                               glm::vec3(0.0f, -up * s.uniform(0.3f, 1.0f), 0.0f);
        expect_same_cast(box, from, radius, up, i);
        hits += sphere_cast(box, from, radius, {0, up, 0}, 1.0f).has_value();
        const Capsule standing{box.center, box.center + glm::vec3(0, 0.8f, 0), 0.35f};
        const glm::vec3 beside = box.center + s.flat((0.35f + radius) * s.uniform(0.95f, 1.05f)) +
                                 glm::vec3(0.0f, -up * s.uniform(0.5f, 1.5f), 0.0f);
        expect_same_cast(standing, beside, radius, up, i);
    }
    EXPECT_GT(hits, 1000);
}

}  // namespace
}  // namespace sp::geom
