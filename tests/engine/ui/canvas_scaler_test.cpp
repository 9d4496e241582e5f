/*
 * Checks the scale that a canvas gets from its CanvasScaler, either computed from the screen and a
 * reference resolution or set as a constant. Tests change the screen size or the scaler's public
 * fields and read the scale straight away, with no frame in between, so a value kept from before
 * would show up as wrong. Settings that give no usable scale fall back to 1.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

namespace sp::test {
namespace {

using CanvasScaling = UiTest;

struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

// The scale is 2 to the power of a blend of log2(width ratio) and log2(height ratio), with match
// as the weight of the height. For 1600 x 600 at 0.5 the logs are 1 and 0, the blend is 0.5 and
// the scale about 1.414. For 400 x 1200 they are -1 and 1, which cancel to a scale of 1.
TEST_F(CanvasScaling, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
    const ScaleCase cases[] = {
        {800, 600, 0.0f, 1.0f},
        {1600, 1200, 0.3f, 2.0f},             // same aspect: every match agrees
        {1600, 600, 0.0f, 2.0f},              // match width
        {1600, 600, 1.0f, 1.0f},              // match height
        {1600, 600, 0.5f, std::sqrt(2.0f)},   // geometric mean, not arithmetic (1.5)
        {1280, 720, 0.5f, std::sqrt(1.92f)},  // 1.6 wide, 1.2 high
        {400, 1200, 0.5f, 1.0f},              // half as wide, twice as high
        {1600, 600, 2.0f, 1.0f},              // match clamped to 1
        {1600, 600, -1.0f, 2.0f},             // match clamped to 0
    };
    Canvas& canvas = make_canvas("canvas");
    CanvasScaler& scaler = canvas.game_object().add_component<CanvasScaler>();
    scaler.reference_resolution = {800, 600};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        engine.application().set_screen_size(c.width, c.height);
        scaler.match_width_or_height = c.match;
        EXPECT_NEAR(scaler.scale_factor(), c.expected, 1e-5f);
        // The canvas must report the scaler's current value, not one stored when the scaler was
        // added.
        EXPECT_NEAR(canvas.scale_factor(), c.expected, 1e-5f);
    }
}

TEST_F(CanvasScaling, CanvasSizeIsTheScreenInCanvasUnits) {
    engine.application().set_screen_size(1280, 720);
    Canvas& canvas = make_canvas("canvas");
    canvas.game_object().add_component<CanvasScaler>().reference_resolution = {800, 600};
    // The default match follows the width: 1280 / 800 is 1.6, and 720 / 1.6 leaves a height of
    // 450, not the reference's 600.
    EXPECT_NEAR(canvas.size().x, 800.0f, 1e-3f);
    EXPECT_NEAR(canvas.size().y, 450.0f, 1e-3f);
}

TEST_F(CanvasScaling, ConstantPixelSizeUsesItsFactor) {
    Canvas& canvas = make_canvas("canvas");
    CanvasScaler& scaler = canvas.game_object().add_component<CanvasScaler>();
    scaler.ui_scale_mode = CanvasScaleMode::ConstantPixelSize;
    scaler.constant_scale_factor = 1.5f;
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 1.5f);
}

TEST_F(CanvasScaling, UnusableSettingsLogOnceAndGiveScaleOne) {
    Canvas& canvas = make_canvas("canvas");
    CanvasScaler& scaler = canvas.game_object().add_component<CanvasScaler>();
    const glm::vec2 bad_references[] = {{0, 600}, {-800, 600}, {NAN, 600}, {INFINITY, 600}};
    for (glm::vec2 ref : bad_references) {
        scaler.reference_resolution = ref;
        EXPECT_FLOAT_EQ(scaler.scale_factor(), 1.0f);
    }
    // Back to a good reference, so that only the NaN match can cause the fallback. NaN compares
    // false with both bounds, so an ordinary clamp lets it through.
    scaler.reference_resolution = {800, 600};
    scaler.match_width_or_height = NAN;
    EXPECT_FLOAT_EQ(scaler.scale_factor(), 1.0f);
    scaler.ui_scale_mode = CanvasScaleMode::ConstantPixelSize;
    scaler.constant_scale_factor = 0.0f;
    EXPECT_FLOAT_EQ(scaler.scale_factor(), 1.0f);
    // Six reads with bad settings, across both modes, share a single log line.
    EXPECT_EQ(engine.log().count("CanvasScaler on 'canvas'"), 1) << "no log spam per frame";
}

}  // namespace
}  // namespace sp::test
