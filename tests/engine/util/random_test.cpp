/*
 * Checks the seeded generator from its raw 32-bit output up to ranges and unit shapes built on it.
 * Fixed seeds make every run draw the same numbers, so the statistical bounds give the same
 * verdict each time. The tests build their own generators and share no state, but within a test
 * each draw advances the generator, so the order of calls matters.
 */
#include "engine/util/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <set>
#include <vector>

#include "engine/util/log_capture.h"

namespace sp::test {
namespace {

TEST(Random, CoreMatchesThePcg32ReferenceSequence) {
    // Published output of pcg32 seeded with state 42, stream 54: proves the bit-exact algorithm.
    Random r;
    r.seed(uint64_t{42}, uint64_t{54});
    const std::array<uint32_t, 6> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                              0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected)
        EXPECT_EQ(r.next_u32(), e);
}

TEST(Random, SameSeedReplaysAndReseedingRestarts) {
    Random a(7);
    Random b(7);
    Random c(8);
    std::vector<float> first;
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        float v = a.value();
        first.push_back(v);
        EXPECT_EQ(v, b.value());
        // c is drawn once per pass, equal or not, which keeps it in step with a.
        if (v != c.value()) ++differ;
    }
    EXPECT_GT(differ, 90);
    // Reseeding must restore the complete state, so the recorded hundred values come back from the
    // first one on.
    a.seed(7);
    for (float v : first)
        EXPECT_EQ(a.value(), v);
    EXPECT_EQ(Random().next_u32(), Random(1).next_u32());
}

TEST(Random, ValueStaysInUnitIntervalAndIsUniform) {
    Random r(99);
    std::array<int, 10> buckets{};
    float lo = 1.0f;
    float hi = 0.0f;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // value() may return exactly 1, which would index bucket 10; the min puts it in the last
        // bucket.
        ++buckets[std::min(9, static_cast<int>(v * 10.0f))];
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.0f - 1e-3f);
    double chi2 = 0.0;
    for (int count : buckets)
        chi2 += (count - n / 10.0) * (count - n / 10.0) / (n / 10.0);
    EXPECT_LT(chi2, 30.0);  // 9 degrees of freedom: 30 is far beyond chance
}

TEST(Random, IntRangeExcludesMaxAndHandlesDegenerateBounds) {
    struct Case {
        const char* name;
        int min, max;
    };
    // The last row spans 2^32 - 1 values, more than an int can hold, so a range width computed in
    // int would overflow.
    const Case cases[] = {{"single", 0, 1},
                          {"small", 0, 3},
                          {"negative", -5, -2},
                          {"straddle", -3, 3},
                          {"full int span", INT_MIN, INT_MAX}};
    Random r(3);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.name;
            ASSERT_LT(v, c.max) << c.name;
            seen.insert(v);
        }
        // Widened before subtracting for the same reason. Only spans of up to 6 are expected to
        // show all their values within 2000 draws.
        int64_t span = static_cast<int64_t>(c.max) - c.min;
        if (span <= 6) {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), span) << c.name;
        }
    }
    // Empty and reversed ranges return the first argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(9, 2), 9);
}

TEST(Random, IntRangeIsUniform) {
    Random r(11);
    std::array<int, 6> counts{};
    const int n = 60000;
    for (int i = 0; i < n; ++i)
        ++counts[r.range(0, 6)];
    for (int c : counts)
        EXPECT_NEAR(c, n / 6, n / 60);
    // A span of 3 * 2^30 is where plain modulo would make the lowest third twice as likely.
    int low_third = 0;
    for (int i = 0; i < n; ++i) {
        // The range starts at -2^31, so its lowest third ends at -2^30. Plain modulo would fold
        // the spare 2^30 of the 2^32 raw values onto that third and raise its share from 1/3 to
        // 1/2.
        if (r.range(INT_MIN, 1 << 30) < -(1 << 30)) ++low_third;
    }
    EXPECT_NEAR(low_third / double(n), 1.0 / 3.0, 0.02);
}

TEST(Random, FloatRangeIsInclusiveAndOrderFree) {
    Random r(5);
    float lo = 10.0f;
    float hi = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = r.range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float rev = r.range(3.0f, 1.0f);
        ASSERT_GE(rev, 1.0f);
        ASSERT_LE(rev, 3.0f);
        // The width, twice FLT_MAX, overflows to infinity, so min + t * (max - min) would not stay
        // finite.
        float wide = r.range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(wide));
    }
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 2.99f);
    EXPECT_EQ(r.range(4.5f, 4.5f), 4.5f);
}

TEST(Random, FloatRangeReachesBothBoundsExactly) {
    // Seeds found by search whose first value() is exactly 1 and exactly 0.
    Random one(2408830u);
    Random zero(22424399u);
    // Checked on fresh generators because value() advances the state; one and zero must still be
    // at their first draw for the range calls below.
    EXPECT_EQ(Random(2408830u).value(), 1.0f);
    EXPECT_EQ(Random(22424399u).value(), 0.0f);
    // Rounding in min + (max - min) can miss max by a bit, hence the exact comparison.
    EXPECT_EQ(one.range(0.1f, 0.7f), 0.7f);
    EXPECT_EQ(zero.range(0.1f, 0.7f), 0.1f);
}

TEST(Random, FloatRangeWithNonFiniteBoundLogsAndReturnsMin) {
    LogCapture log;
    Random r(5);
    EXPECT_EQ(r.range(1.0f, INFINITY), 1.0f);
    EXPECT_TRUE(log.contains("Random::range"));
}

TEST(Random, UnitShapesAreFilledUniformly) {
    Random r(21);
    const int n = 40000;
    int sphere_inner = 0;
    int circle_inner = 0;
    glm::vec3 sphere_mean(0.0f);
    glm::vec3 surface_mean(0.0f);
    for (int i = 0; i < n; ++i) {
        glm::vec3 s = r.inside_unit_sphere();
        glm::vec2 c = r.inside_unit_circle();
        glm::vec3 u = r.on_unit_sphere();
        ASSERT_LE(glm::length(s), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(u), 1.0f, 1e-5f);
        // Choosing the radius uniformly would crowd the centre and put half of the points in here.
        if (glm::length(s) < 0.5f) ++sphere_inner;
        if (glm::length(c) < 0.5f) ++circle_inner;
        // Each sample adds its share of the mean. A mean near the origin shows that no direction
        // is favoured.
        sphere_mean += s / float(n);
        surface_mean += u / float(n);
    }
    // Uniform by volume / area: a half-radius ball holds 1/8, a half-radius disc 1/4.
    EXPECT_NEAR(sphere_inner / double(n), 0.125, 0.01);
    EXPECT_NEAR(circle_inner / double(n), 0.25, 0.01);
    EXPECT_LT(glm::length(sphere_mean), 0.02f);
    EXPECT_LT(glm::length(surface_mean), 0.02f);
}

}  // namespace
}  // namespace sp::test
