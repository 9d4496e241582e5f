/*
 * Checks rotation helpers: Euler angles in degrees to quaternions and back, angles between
 * rotations or vectors, and blending between rotations. The first test pins down the axes and
 * their order, which the later expectations build on. Since many angle triples, and both signs of
 * a quaternion, describe one rotation, results are mostly compared by the angle left between them.
 */
#include <gtest/gtest.h>

#include "engine/util/mathf.h"
#include "engine/util/random.h"

namespace sp::test {
namespace {

const glm::vec3 kForward(0, 0, 1);
const glm::vec3 kRight(1, 0, 0);
const glm::vec3 kUp(0, 1, 0);

// Compares by distance, so rounding noise in a component that should be zero does not fail the
// check.
void expect_near(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_LT(glm::length(a - b), 1e-5f)
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST(Rotation, EulerConventionAxesAndOrder) {
    expect_near(euler_to_quat({0, 90, 0}) * kForward, kRight, "yaw +90 turns forward right");
    expect_near(euler_to_quat({90, 0, 0}) * kForward, -kUp, "pitch +90 looks down");
    expect_near(euler_to_quat({0, 0, 90}) * kRight, kUp, "roll +90 turns right up");
    // Z, then X, then Y: pitch tips up to forward, then yaw carries it to the right.
    expect_near(euler_to_quat({90, 90, 0}) * kUp, kRight, "pitch before yaw");
    // Roll first turns right to up, then pitch tips up to forward. In the other order, pitch would
    // leave right where it is and roll would turn it up.
    expect_near(euler_to_quat({90, 0, 90}) * kRight, kForward, "roll before pitch");
}

struct EulerCase {
    const char* name;
    glm::vec3 in;
    glm::vec3 expected;  // canonical form quat_to_euler gives back
};

// Angles come back within 0 to 360. Pitch 120 reads as pitch 60 with yaw and roll turned by 180,
// the same rotation. At a vertical pitch yaw and roll turn about one line, so roll is given as 0
// and yaw takes both: looking down 30 - 20 = 10, looking up 30 + 20 = 50.
TEST(Rotation, EulerRoundTripTable) {
    const EulerCase cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}},
        {"plain", {30, 45, 60}, {30, 45, 60}},
        {"negatives wrap", {-30, -45, -60}, {330, 315, 300}},
        {"beyond a turn", {10, 370, 725}, {10, 10, 5}},
        {"yaw only", {0, 200, 0}, {0, 200, 0}},
        {"pitch past vertical", {120, 0, 0}, {60, 180, 180}},
        {"looking down", {90, 30, 0}, {90, 30, 0}},
        {"looking down with roll", {90, 30, 20}, {90, 10, 0}},
        {"looking down, odd angles", {450, 123.4f, 77.7f}, {90, 45.7f, 0}},
        {"looking up", {-90, 30, 0}, {270, 30, 0}},
        {"looking up with roll", {-90, 30, 20}, {270, 50, 0}},
        {"looking up as 270", {270, 0, 0}, {270, 0, 0}},
        {"near lock", {89.9f, 10, 5}, {89.9f, 10, 5}},
    };
    for (const EulerCase& c : cases) {
        glm::quat q = euler_to_quat(c.in);
        glm::vec3 e = quat_to_euler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.name;
            EXPECT_LT(e[i], 360.0f) << c.name;
            // The difference is taken around the circle, so 359.999 counts as close to 0.
            EXPECT_NEAR(delta_angle(e[i], c.expected[i]), 0.0f, 2e-3f) << c.name << " axis " << i;
        }
        EXPECT_LT(angle(euler_to_quat(e), q), 1e-2f) << c.name;
    }
}

TEST(Rotation, EulerRoundTripOnRandomRotations) {
    Random r(17);
    float worst = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        glm::vec3 in(r.range(-400.0f, 400.0f), r.range(-400.0f, 400.0f), r.range(-400.0f, 400.0f));
        // Random pitches would hardly ever land on the vertical, where yaw and roll merge, so
        // every fourth input is put there.
        if (i % 4 == 0) in.x = r.range(0, 2) == 0 ? 90.0f : -90.0f;  // many gimbal cases
        glm::quat q = euler_to_quat(in);
        // The angles themselves may differ from the input, which goes beyond a full turn; what
        // must survive is the rotation.
        worst = std::max(worst, angle(euler_to_quat(quat_to_euler(q)), q));
    }
    EXPECT_LT(worst, 1e-2f);
}

TEST(Rotation, QuatToEulerOfBadQuaternionIsZero) {
    EXPECT_EQ(quat_to_euler(glm::quat(0, 0, 0, 0)), glm::vec3(0));
    EXPECT_EQ(quat_to_euler(glm::quat(NAN, 0, 0, 0)), glm::vec3(0));
    // Unnormalised input reads as its direction.
    expect_near(quat_to_euler(euler_to_quat({10, 20, 30}) * 3.0f), {10, 20, 30}, "scaled");
}

TEST(Rotation, QuaternionAngles) {
    glm::quat id(1, 0, 0, 0);
    glm::quat yaw90 = euler_to_quat({0, 90, 0});
    EXPECT_NEAR(angle(id, yaw90), 90.0f, 1e-4f);
    EXPECT_NEAR(angle(yaw90, -yaw90), 0.0f, 1e-4f);  // same rotation, other sign
    EXPECT_NEAR(angle(id, euler_to_quat({0, 0.01f, 0})), 0.01f, 1e-5f);
    EXPECT_NEAR(angle(id, euler_to_quat({0, 180, 0})), 180.0f, 1e-4f);
    // The angle is that of the shorter way round, so a yaw of 270 is 90 away.
    EXPECT_NEAR(angle(id, euler_to_quat({0, 270, 0})), 90.0f, 1e-4f);
}

TEST(Rotation, VectorAngles) {
    EXPECT_NEAR(angle(kRight, kUp), 90.0f, 1e-5f);
    EXPECT_NEAR(angle(kRight, -kRight), 180.0f, 1e-5f);
    EXPECT_NEAR(angle(kRight, kRight * 5.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(angle(kRight, kRight + kUp), 45.0f, 1e-4f);
    // A zero vector has no direction, and the answer is defined as 0 instead of NaN.
    EXPECT_EQ(angle(glm::vec3(0), kUp), 0.0f);
    EXPECT_NEAR(signed_angle(kForward, kRight, kUp), 90.0f, 1e-5f);
    EXPECT_NEAR(signed_angle(kRight, kForward, kUp), -90.0f, 1e-5f);
    // Looking along the opposite axis flips the sign of the same turn.
    EXPECT_NEAR(signed_angle(kRight, kForward, -kUp), 90.0f, 1e-5f);
}

TEST(Rotation, SlerpLerpAndRotateTowards) {
    glm::quat a = euler_to_quat({0, 10, 0});
    glm::quat b = euler_to_quat({0, 100, 0});
    // The two rotations are 90 degrees apart, so a quarter of the way is 22.5.
    EXPECT_NEAR(angle(slerp(a, b, 0.25f), a), 22.5f, 1e-3f);
    EXPECT_NEAR(angle(slerp(a, b, 2.0f), b), 0.0f, 1e-3f);  // t clamped
    EXPECT_NEAR(angle(slerp(a, b, -1.0f), a), 0.0f, 1e-3f);
    // -b is the same rotation as b, but blending straight towards its sign would take the long way
    // round. The midpoint must still be yaw 55.
    EXPECT_NEAR(angle(slerp(a, -b, 0.5f), euler_to_quat({0, 55, 0})), 0.0f, 1e-3f);  // short arc
    glm::quat l = lerp(a, -b, 0.5f);
    EXPECT_NEAR(glm::length(l), 1.0f, 1e-6f);
    EXPECT_NEAR(angle(l, euler_to_quat({0, 55, 0})), 0.0f, 1e-3f);
    EXPECT_NEAR(angle(slerp(a, a, 0.5f), a), 0.0f, 1e-4f);

    EXPECT_NEAR(angle(rotate_towards(a, b, 30.0f), b), 60.0f, 1e-3f);
    // A step longer than the 90 degrees left lands exactly on the target, with no overshoot.
    EXPECT_EQ(rotate_towards(a, b, 200.0f), b);
    // A negative step turns away from the target: 90 + 30 = 120 degrees remain.
    EXPECT_NEAR(angle(rotate_towards(a, b, -30.0f), b), 120.0f, 1e-3f);
    EXPECT_NEAR(angle(rotate_towards(a, b, -500.0f), b), 180.0f, 1e-3f);  // at most opposite
}

}  // namespace
}  // namespace sp::test
