/*
 * Pins down the numeric behaviour of the scalar, angle, vector and integer helpers in sp:
 * clamping, wrapping, easing, damping, rounding and conversion. Most tests walk a table of inputs
 * and expected outputs and stream the row's name or input into the failure message, so a failing
 * row can be told apart. The tests share no state. Exact comparison is used where the result must
 * be bit-for-bit right, and a tolerance where wrapping or interpolation may leave rounding error.
 */
#include "engine/util/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/util/log_capture.h"

namespace sp::test {
namespace {

// Row shared by the delta_angle, repeat and ping_pong tables; a and b are passed in that order.
struct Case3 {
    const char* name;
    float a, b, expected;
};

TEST(Mathf, ClampAndLerpFamily) {
    EXPECT_EQ(clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(clamp(-1.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(clamp(1.0f, 3.0f, 2.0f), 3.0f);  // reversed bounds: min wins, no UB
    EXPECT_EQ(clamp(7, 0, 5), 5);
    EXPECT_EQ(clamp01(1.5f), 1.0f);
    // lerp limits t to 0..1, so 1.5 stops at the end value 4, while lerp_unclamped carries on to 2
    // + 2 * 1.5 = 5.
    EXPECT_EQ(lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(lerp_unclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(lerp(glm::vec3(0), glm::vec3(2, 4, 6), 0.5f), glm::vec3(1, 2, 3));
    EXPECT_EQ(inverse_lerp(2.0f, 4.0f, 3.0f), 0.5f);
    // With descending ends the fraction still counts from the first one: (3.5 - 4) / (2 - 4) =
    // 0.25.
    EXPECT_EQ(inverse_lerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(inverse_lerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(inverse_lerp(2.0f, 2.0f, 2.0f), 0.0f);  // no division by zero
}

TEST(Mathf, DeltaAngleWrapsToTheShortTurn) {
    // Results lie in (-180, 180], so a half turn in either direction comes out as +180. From 350
    // to 10 the raw difference is -340, and adding 360 gives the short turn of 20.
    const Case3 cases[] = {{"quarter", 0, 90, 90},       {"wrap back", 0, 270, -90},
                           {"across zero", 350, 10, 20}, {"across zero back", 10, 350, -20},
                           {"half turn", 0, 180, 180},   {"half turn negative", 0, -180, 180},
                           {"many turns", 720, 30, 30},  {"negative start", -30, 30, 60},
                           {"same", 123, 123 + 360, 0},  {"large", 0, 540, 180}};
    for (const Case3& c : cases)
        EXPECT_NEAR(delta_angle(c.a, c.b), c.expected, 1e-4f) << c.name;
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    struct Case {
        const char* name;
        float current, target, step, expected;
    };
    // The step is a distance towards the target, not a signed offset: going from 5 to -5 with step
    // 2 gives 3. A negative step therefore backs away from the target.
    const Case cases[] = {{"step", 0, 10, 3, 3},        {"lands exactly", 0, 10, 10, 10},
                          {"overshoot", 0, 10, 25, 10}, {"downward", 5, -5, 2, 3},
                          {"at target", 4, 4, 1, 4},    {"negative moves away", 0, 10, -2, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(move_towards(c.current, c.target, c.step), c.expected) << c.name;

    EXPECT_EQ(move_towards(glm::vec3(0), glm::vec3(3, 4, 0), 100.0f), glm::vec3(3, 4, 0));
    // The vector (3, 4, 0) has length 5, so a step of 2.5 covers half of it on each axis.
    glm::vec3 p = move_towards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f);
    EXPECT_NEAR(p.x, 1.5f, 1e-6f);
    EXPECT_NEAR(p.y, 2.0f, 1e-6f);
    // Start and target coincide, so there is no direction to normalise; a division by the zero
    // length would give NaN and fail the comparison.
    EXPECT_EQ(move_towards(glm::vec3(1), glm::vec3(1), 0.0f), glm::vec3(1));
}

TEST(Mathf, AngleMovesGoTheShortWayRound) {
    EXPECT_NEAR(move_towards_angle(350, 10, 5), 355, 1e-4f);
    // The step exceeds the 20 degree turn, so the target comes back as given, 10 and not the
    // equivalent 370.
    EXPECT_NEAR(move_towards_angle(350, 10, 30), 10, 1e-4f);
    EXPECT_NEAR(move_towards_angle(10, 350, 5), 5, 1e-4f);
    // Halfway may come out as 0 or 360, which are the same angle; measuring it with delta_angle
    // accepts both.
    EXPECT_NEAR(delta_angle(lerp_angle(350, 10, 0.5f), 0), 0, 1e-4f);
    EXPECT_NEAR(lerp_angle(10, 350, 0.25f), 5, 1e-4f);
    // The short turn from 10 to 350 is -20, so the end is reached at -10; the result is not
    // wrapped into 0..360.
    EXPECT_NEAR(lerp_angle(10, 350, 2.0f), -10, 1e-4f);  // t clamped
}

TEST(Mathf, RepeatAndPingPong) {
    // Negative input wraps upwards, so -1 with length 3 gives 2. A length of zero gives 0 instead
    // of the NaN a division would produce.
    const Case3 repeats[] = {{"inside", 2.5f, 3, 2.5f},
                             {"wrap", 7, 3, 1},
                             {"negative", -1, 3, 2},
                             {"exact length", 3, 3, 0},
                             {"tiny negative", -1e-9f, 360, 0},
                             {"bad length", 5, 0, 0}};
    for (const Case3& c : repeats) {
        float r = repeat(c.a, c.b);
        EXPECT_NEAR(r, c.expected, 1e-5f) << c.name;
        // The length itself is excluded. The tiny negative row tests this: -1e-9 + 360 rounds to
        // 360 in float, so a plain wrap would return the length. The zero length row has no such
        // range to check.
        if (c.b > 0) {
            EXPECT_LT(r, c.b) << c.name;
        }
    }
    // The full period is twice the length: 4 with length 3 has passed the turn by 1 and is back at
    // 2.
    const Case3 pongs[] = {{"rising", 1, 3, 1},
                           {"falling", 4, 3, 2},
                           {"turn", 3, 3, 3},
                           {"period", 6, 3, 0},
                           {"negative", -1, 3, 1}};
    for (const Case3& c : pongs)
        EXPECT_NEAR(ping_pong(c.a, c.b), c.expected, 1e-5f) << c.name;
}

TEST(Mathf, SmoothStepEasesBetweenEnds) {
    EXPECT_EQ(smooth_step(2, 6, 0), 2);
    EXPECT_EQ(smooth_step(2, 6, 1), 6);
    EXPECT_EQ(smooth_step(2, 6, 0.5f), 4);
    EXPECT_EQ(smooth_step(2, 6, 7), 6);
    // Slow start: a quarter of the way in time is well under a quarter of the distance.
    EXPECT_LT(smooth_step(0, 1, 0.25f), 0.25f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // The steps run from a normal frame to one longer than the 0.3 smooth time, where simple
    // integration would shoot past the target.
    for (float dt : {1.0f / 60.0f, 1.0f / 20.0f, 0.5f}) {
        float x = 0.0f;
        // smooth_damp keeps its speed in the caller's variable, so one motion must pass the same
        // variable on every call.
        float v = 0.0f;
        float prev = x;
        for (float t = 0.0f; t < 3.0f; t += dt) {
            x = smooth_damp(x, 10.0f, v, 0.3f, dt);
            ASSERT_LE(x, 10.0f) << dt;
            ASSERT_GE(x, prev) << dt;
            prev = x;
        }
        EXPECT_NEAR(x, 10.0f, 0.01f) << dt;
    }
    // Frame rate barely changes the path.
    float a = 0.0f, va = 0.0f, b = 0.0f, vb = 0.0f;
    // Both loops simulate half a second, 30 steps of 1/60 and 15 steps of 1/30.
    for (int i = 0; i < 30; ++i)
        a = smooth_damp(a, 10.0f, va, 0.3f, 1.0f / 60.0f);
    for (int i = 0; i < 15; ++i)
        b = smooth_damp(b, 10.0f, vb, 0.3f, 1.0f / 30.0f);
    EXPECT_NEAR(a, b, 0.1f);
}

TEST(Mathf, SmoothDampCapsSpeedAndHandlesZeroTime) {
    float x = 0.0f;
    float v = 0.0f;
    for (int i = 0; i < 60; ++i)
        x = smooth_damp(x, 100.0f, v, 0.1f, 1.0f / 60.0f, 5.0f);
    EXPECT_LE(x, 5.0f + 1e-3f);  // one second at 5 units/s
    EXPECT_GT(x, 4.0f);
    float before = v;
    // With no time elapsed, both position and velocity must stay as they were; deriving a velocity
    // by dividing by this step would give NaN.
    EXPECT_EQ(smooth_damp(x, 100.0f, v, 0.1f, 0.0f), x);
    EXPECT_EQ(v, before);
    // A fast start would overshoot: it lands on the target and stops there.
    float fast = 100.0f;
    // At 100 units/s a 1/60 s step covers about 1.67 units before damping, well past the target at
    // 1.
    EXPECT_EQ(smooth_damp(0.0f, 1.0f, fast, 0.3f, 1.0f / 60.0f), 1.0f);
    EXPECT_EQ(fast, 0.0f);
    float y = 0.0f;
    float vy = 0.0f;
    y = smooth_damp(y, 1.0f, vy, 0.0f, 1.0f / 60.0f);  // zero smooth time: no NaN
    EXPECT_TRUE(std::isfinite(y) && std::isfinite(vy));
}

TEST(Mathf, ApproximatelyAndSign) {
    // The tolerance grows with the magnitude: a gap of 0.5 passes at one million, yet 1e-4 fails
    // next to zero. A small absolute floor lets 1e-7 match zero.
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(approximately(0.0f, 1e-7f));
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_FALSE(approximately(0.0f, 1e-4f));
    // Both zeros count as positive.
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(3.0f), 1.0f);
    EXPECT_EQ(sign(-0.1f), -1.0f);
}

TEST(Mathf, RoundHalfEven) {
    struct Case {
        float in, out;
    };
    // Ties go to the even neighbour. Two rows catch the shortcut of adding 0.5 and flooring:
    // 0.49999997 would become 1, and 8388609, which is above 2^23 where floats hold no fractions,
    // would become 8388610.
    const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},
                          {-0.5f, -0.0f}, {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49999997f, 0.0f},
                          {2.4f, 2.0f},   {2.6f, 3.0f},   {-2.6f, -3.0f}, {8388609.0f, 8388609.0f},
                          {0.0f, 0.0f},   {-0.3f, -0.0f}};
    for (const Case& c : cases) {
        float r = round_half_even(c.in);
        EXPECT_EQ(r, c.out) << c.in;
        // 0.0f and -0.0f compare equal, so the sign of a zero result needs its own check.
        EXPECT_EQ(std::signbit(r), std::signbit(c.out)) << c.in;
    }
    EXPECT_TRUE(std::isnan(round_half_even(NAN)));
    EXPECT_EQ(round_half_even(INFINITY), INFINITY);
}

TEST(Mathf, IntConversionsRoundAndSaturate) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    // The round column follows the half-to-even rule, hence 2 for 2.5 but 4 for 3.5. Values beyond
    // the int range must stop at its limits, because a plain cast of them is undefined behaviour.
    const Case cases[] = {{2.5f, 2, 2, 3},
                          {3.5f, 4, 3, 4},
                          {-2.5f, -2, -3, -2},
                          {-0.2f, 0, -1, 0},
                          {7.0f, 7, 7, 7},
                          {1e10f, INT_MAX, INT_MAX, INT_MAX},
                          {-1e10f, INT_MIN, INT_MIN, INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(round_to_int(c.in), c.round) << c.in;
        EXPECT_EQ(floor_to_int(c.in), c.floor) << c.in;
        EXPECT_EQ(ceil_to_int(c.in), c.ceil) << c.in;
    }
    // Must exist before the NaN conversions so that their messages are captured.
    LogCapture log;
    EXPECT_EQ(round_to_int(NAN), 0);
    EXPECT_EQ(floor_to_int(NAN), 0);
    EXPECT_TRUE(log.contains("NaN"));
}

}  // namespace
}  // namespace sp::test
