/*
 * Checks perlin_noise as a repeatable 2D function with values in 0..1 that is 0.5 at whole-number
 * coordinates, continuous, and periodic over 256 units on both axes. The tests sample it directly
 * and share no state.
 */
#include "engine/util/noise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/util/log_capture.h"

namespace sp::test {
namespace {

TEST(PerlinNoise, StaysInUnitRangeWithRealVariation) {
    // Each bound starts at the opposite end of the range, so the samples have to move it.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // Fractional strides spread the samples inside the cells; whole-number coordinates
            // would give 0.5 every time.
            float v = perlin_noise(-50.0f + i * 0.37f, -30.0f + j * 0.29f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

TEST(PerlinNoise, IsHalfAtLatticePoints) {
    const float points[][2] = {{0, 0}, {1, 0}, {3, 7}, {-1, -1}, {-200, 55}, {1e6f, -3e5f}};
    for (const auto& p : points)
        EXPECT_EQ(perlin_noise(p[0], p[1]), 0.5f) << p[0] << "," << p[1];
}

TEST(PerlinNoise, IsContinuousIncludingAcrossCellEdges) {
    // Smooth noise changes by at most a bounded slope times the step, also across x = 0.
    const float h = 1e-3f;
    float worst = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        float x = -2.0f + i * h;
        // 3.9999 lies just below a cell edge. The swapped calls below test the other axis.
        for (float y : {-0.5f, 0.25f, 3.9999f}) {
            worst = std::max(worst, std::abs(perlin_noise(x + h, y) - perlin_noise(x, y)));
            worst = std::max(worst, std::abs(perlin_noise(y, x + h) - perlin_noise(y, x)));
        }
    }
    EXPECT_LT(worst, 4.0f * h);
}

TEST(PerlinNoise, IsRepeatableAndTiles) {
    for (float x : {0.3f, 12.7f, -4.1f}) {
        EXPECT_EQ(perlin_noise(x, 2.2f), perlin_noise(x, 2.2f));
        // Adding 256 costs low-order float bits, so the repeated value matches only closely.
        EXPECT_NEAR(perlin_noise(x, 2.2f), perlin_noise(x + 256.0f, 2.2f), 1e-4f);
        EXPECT_NEAR(perlin_noise(2.2f, x), perlin_noise(2.2f, x - 256.0f), 1e-4f);
    }
    EXPECT_NE(perlin_noise(0.3f, 0.7f), perlin_noise(0.7f, 0.3f));
}

TEST(PerlinNoise, NonFiniteInputLogsAndGivesHalf) {
    LogCapture log;
    EXPECT_EQ(perlin_noise(NAN, 1.0f), 0.5f);
    EXPECT_EQ(perlin_noise(1.0f, INFINITY), 0.5f);
    EXPECT_TRUE(log.contains("perlin_noise"));
}

}  // namespace
}  // namespace sp::test
