// Ease curves: names, end points and the shapes that matter (overshoot, monotony).
#include "kit/tween/ease.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

using tween::Ease;

// Samples the ease curves as plain functions of time and checks what their callers rely on: exact
// ends, clamped time, known values in between, and whether a curve may leave the range 0 to 1.
// Curves are reached both by enum value and by name, so the lookup in both directions is tested
// along with them.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndItsNameRoundTrips) {
    // Walks the enum by number, so it relies on gapless values from 0 with InOutBounce last. A
    // curve added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(tween::ease_name(e)));
        EXPECT_NEAR(tween::evaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(tween::evaluate(e, 1.0f), 1.0f, 1e-5f);
        EXPECT_EQ(tween::find_ease(tween::ease_name(e)), e);
        // Outside [0, 1] the time is clamped.
        EXPECT_EQ(tween::evaluate(e, -3.0f), tween::evaluate(e, 0.0f));
        EXPECT_EQ(tween::evaluate(e, 7.0f), tween::evaluate(e, 1.0f));
    }
}

TEST(EaseTest, KnownValuesOfTheCommonCurves) {
    // Values worked out by hand: easeInOutQuad is 2 * 0.25 * 0.25 = 0.125 at a quarter and mirrors
    // to 0.875 at three quarters, and easeOutSine at a third is sin(30 degrees) = 0.5.
    struct Case {
        const char* name;
        float t;
        float value;
    } cases[] = {{"linear", 0.25f, 0.25f},
                 {"easeInQuad", 0.5f, 0.25f},
                 {"easeOutQuad", 0.5f, 0.75f},
                 {"easeInOutQuad", 0.25f, 0.125f},
                 {"easeInOutQuad", 0.75f, 0.875f},
                 {"easeInCubic", 0.5f, 0.125f},
                 {"easeOutSine", 1.0f / 3.0f, 0.5f},
                 {"easeInOutBack", 0.5f, 0.5f},
                 {"easeOutBounce", 1.0f / 2.75f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(tween::evaluate(tween::ease_named(c.name), c.t), c.value, 1e-4f);
    }
}

TEST(EaseTest, InOutBackDipsBelowZeroAndOvershootsOne) {
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        float v = tween::evaluate(Ease::InOutBack, i / 100.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, -0.05f);
    EXPECT_GT(high, 1.05f);
    EXPECT_LT(high, 1.2f);
}

TEST(EaseTest, TheMonotoneCurvesNeverTurnBack) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutCubic, Ease::InOutSine,
                   Ease::OutExpo, Ease::InOutCirc}) {
        SCOPED_TRACE(std::string(tween::ease_name(e)));
        float last = tween::evaluate(e, 0.0f);
        for (int i = 1; i <= 100; ++i) {
            float v = tween::evaluate(e, i / 100.0f);
            // The small slack lets rounding on flat stretches pass without hiding a real step
            // back.
            EXPECT_GE(v, last - 1e-6f);
            last = v;
        }
    }
}

// Needs the engine fixture for logged(); the curves themselves run without an engine.
class EaseNameTest : public EngineTest {};

TEST_F(EaseNameTest, NamesIgnoreCaseAndUnknownOnesAreLoggedAsLinear) {
    EXPECT_EQ(tween::ease_named("EaseInOutBack"), Ease::InOutBack);
    EXPECT_EQ(tween::ease_named("easeoutquad"), Ease::OutQuad);
    // find_ease reports an unknown name as an empty result, while ease_named falls back to Linear
    // and logs it.
    EXPECT_FALSE(tween::find_ease("wobble"));
    EXPECT_EQ(tween::ease_named("wobble"), Ease::Linear);
    EXPECT_TRUE(logged("unknown ease curve 'wobble'"));
}

}  // namespace
}  // namespace sp::test
