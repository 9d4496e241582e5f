/*
 * Drives the input layer through a scripted backend and checks what game code would read. Calls on
 * the script only prepare state; begin_frame polls it, works out press and release edges against
 * the previous frame, and advances the smoothed axes by the frame time. Most tests therefore
 * alternate between changing the script, running a frame and reading. Calls on the input itself,
 * such as disabling a control or resetting, are expected to show before any further frame.
 */
#include "engine/input/touch_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/util/log_capture.h"

namespace sp::test {
namespace {

// At three units per second, one such frame moves a smoothed axis by 3 / 60 = 0.05, the step
// behind several expected values below.
constexpr float kDt = 1.0f / 60.0f;

class TouchInputTest : public ::testing::Test {
  protected:
    TouchInputTest() {
        auto backend = std::make_unique<ScriptedInput>();
        // The plain pointer is taken before ownership moves to input, and stays valid only while
        // input keeps this backend.
        script = backend.get();
        input.set_backend(std::move(backend));
    }

    void frame() { input.begin_frame(kDt); }

    // One letter per frame: 'D' down, 'H' held, 'U' up, '.' released.
    std::string button_trace(std::string_view name) const {
        if (input.get_button_down(name)) return input.get_button(name) ? "D" : "?";
        if (input.get_button_up(name)) return input.get_button(name) ? "?" : "U";
        return input.get_button(name) ? "H" : ".";
    }

    TouchInput input;
    ScriptedInput* script = nullptr;
};

TEST_F(TouchInputTest, EdgesLastExactlyOneFrame) {
    struct Step {
        const char* action;  // "hold", "release", "tap" or "" for nothing
        char expected;
    };
    // A tap is a press lasting one frame. Tapping while held changes nothing, so that step stays
    // H. In the last row a hold follows a tap directly, and the button goes from D to H with no
    // release between.
    const Step steps[] = {{"", '.'},        {"hold", 'D'}, {"", 'H'},    {"", 'H'},
                          {"release", 'U'}, {"", '.'},     {"tap", 'D'}, {"", 'U'},
                          {"", '.'},        {"hold", 'D'}, {"tap", 'H'}, {"release", 'U'},
                          {"tap", 'D'},     {"hold", 'H'}, {"", 'H'}};
    std::string got;
    std::string want;
    for (const Step& s : steps) {
        std::string_view a = s.action;
        // The script has to change before the frame runs, since the frame is what polls it.
        if (a == "hold") script->hold("Fire1");
        if (a == "release") script->release("Fire1");
        if (a == "tap") script->tap("Fire1");
        frame();
        got += button_trace("Fire1");
        want += s.expected;
    }
    EXPECT_EQ(got, want);
}

TEST_F(TouchInputTest, ButtonsAreIndependentAndMatchIgnoringCase) {
    script->hold("Jump");
    frame();
    EXPECT_TRUE(input.get_button("jump"));
    EXPECT_TRUE(input.get_button_down("JUMP"));
    EXPECT_FALSE(input.get_button("Crouch"));
    EXPECT_FALSE(input.get_button_up("NeverSeen"));
    // All three calls fall between two frames, so only their end result is seen: released, with no
    // second press.
    script->release("Jump");
    script->tap("Jump");
    script->release("Jump");  // releasing also cancels a pending tap
    frame();
    EXPECT_TRUE(input.get_button_up("Jump"));
    EXPECT_FALSE(input.get_button("Jump"));
}

TEST_F(TouchInputTest, DisabledControlReadsReleasedAtOnceAndPressesAgainWhenEnabled) {
    script->hold("Fire1");
    script->set_axis("Horizontal", 1.0f);
    frame();
    frame();
    ASSERT_TRUE(input.get_button("Fire1"));
    // No frame runs between this and the reads below, so disabling must act on the current state
    // as well.
    input.set_control_enabled("Fire1", false);
    input.set_control_enabled("Horizontal", false);
    EXPECT_FALSE(input.get_button("Fire1"));  // the same frame, not only the next
    EXPECT_EQ(input.get_axis("Horizontal"), 0.0f);
    EXPECT_FALSE(input.control_enabled("Fire1"));
    std::string trace;
    for (int i = 0; i < 3; ++i) {
        frame();
        trace += button_trace("Fire1");
        EXPECT_EQ(input.get_axis_raw("Horizontal"), 0.0f);
        EXPECT_EQ(input.get_axis("Horizontal"), 0.0f);
    }
    EXPECT_EQ(trace, "...");  // no release edge from hiding a held button
    // The script never released the button, so enabling the control makes a new press edge.
    input.set_control_enabled("Fire1", true);
    input.set_control_enabled("Horizontal", true);
    frame();
    EXPECT_EQ(button_trace("Fire1"), "D");
    EXPECT_EQ(input.get_axis_raw("Horizontal"), 1.0f);
    // Two frames had brought the axis to 0.1 before it was disabled. It restarts from zero, so one
    // frame gives 0.05 and not 0.15.
    EXPECT_NEAR(input.get_axis("Horizontal"), 3.0f * kDt, 1e-6f);  // smoothing starts over
}

TEST_F(TouchInputTest, AxisSmoothingFollowsRawAtThreeUnitsPerSecond) {
    script->set_axis("Horizontal", 1.0f);
    frame();
    EXPECT_EQ(input.get_axis_raw("Horizontal"), 1.0f);
    EXPECT_NEAR(input.get_axis("Horizontal"), 0.05f, 1e-6f);
    // Full deflection needs 20 frames of 0.05. The extra ones would reveal an overshoot.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(input.get_axis("Horizontal"), 1.0f);  // reaches and holds, no overshoot

    script->set_axis("Horizontal", 0.0f);
    for (int i = 0; i < 10; ++i)
        frame();
    // Ten frames take off 10 * 0.05, leaving 0.5 on the way back to zero.
    EXPECT_NEAR(input.get_axis("Horizontal"), 1.0f - 10 * 3.0f * kDt, 1e-5f);

    script->set_axis("Horizontal", -1.0f);  // reversing snaps through zero
    frame();
    // Without the snap, the first frame after reversing would read 0.45.
    EXPECT_NEAR(input.get_axis("Horizontal"), -0.05f, 1e-6f);

    script->set_axis("Vertical", 0.4f);  // analog stick settles on its value
    for (int i = 0; i < 60; ++i)
        frame();
    // Reached after eight frames, then held exactly; an axis that wavered around its target would
    // fail this equality.
    EXPECT_EQ(input.get_axis("Vertical"), 0.4f);
}

TEST_F(TouchInputTest, SmoothingUsesTheFrameTimeGiven) {
    script->set_axis("Vertical", 1.0f);
    input.begin_frame(0.1f);
    // A tenth of a second at three units per second gives 0.3.
    EXPECT_NEAR(input.get_axis("Vertical"), 0.3f, 1e-6f);
    // Zero is a valid frame time that moves nothing, unlike the NaN below, which is also logged.
    input.begin_frame(0.0f);
    EXPECT_NEAR(input.get_axis("Vertical"), 0.3f, 1e-6f);
    LogCapture log;
    input.begin_frame(NAN);
    EXPECT_NEAR(input.get_axis("Vertical"), 0.3f, 1e-6f);
    EXPECT_TRUE(log.contains("bad frame time"));
}

TEST_F(TouchInputTest, LookAxesAreRawDeltasAndDragsLastOneFrame) {
    script->set_axis("Mouse Y", 0.5f);
    script->drag({5.0f, -3.0f});
    frame();
    EXPECT_EQ(input.get_axis("Mouse X"), 5.0f);  // never smoothed
    // The drag is added to the axis value set by the script: 0.5 - 3 = -2.5.
    EXPECT_EQ(input.get_axis_raw("Mouse Y"), -2.5f);
    frame();
    EXPECT_EQ(input.get_axis("Mouse X"), 0.0f);
    EXPECT_EQ(input.get_axis("Mouse Y"), 0.5f);  // the set value persists
}

TEST_F(TouchInputTest, SharedControlDragDrivesLook) {
    input.set_touch_share("Fire1", true);
    EXPECT_TRUE(input.touch_share("fire1"));
    EXPECT_FALSE(input.touch_share("Jump"));
    script->hold("Fire1");
    script->drag_control("Fire1", {4.0f, 1.0f});
    script->drag_control("Jump", {100.0f, 100.0f});  // not sharing: ignored
    script->drag({1.0f, 0.0f});
    frame();
    // The shared button's drag and the free drag add up, 4 + 1 = 5; Jump's 100 would stand out if
    // it were counted.
    EXPECT_EQ(input.get_axis("Mouse X"), 5.0f);
    EXPECT_EQ(input.get_axis("Mouse Y"), 1.0f);
    frame();
    EXPECT_EQ(input.get_axis("Mouse X"), 0.0f);

    // Sharing is still switched on for Fire1, so being disabled has to win over it.
    input.set_control_enabled("Fire1", false);  // a hidden control drives nothing
    script->drag_control("Fire1", {4.0f, 1.0f});
    frame();
    EXPECT_EQ(input.get_axis("Mouse X"), 0.0f);
}

TEST_F(TouchInputTest, KeysHaveEdgesAndIgnoreCase) {
    script->set_key("space", true);
    frame();
    EXPECT_TRUE(input.get_key("Space"));
    EXPECT_TRUE(input.get_key_down("space"));
    // Nothing changed in the script, so the key stays held and only the edge disappears.
    frame();
    EXPECT_TRUE(input.get_key("space"));
    EXPECT_FALSE(input.get_key_down("space"));
    script->set_key("space", false);
    frame();
    EXPECT_FALSE(input.get_key("space"));
    EXPECT_TRUE(input.get_key_up("space"));
    EXPECT_FALSE(input.get_key("escape"));
}

TEST_F(TouchInputTest, PointerMouseButtonsAndTouches) {
    // A pressed pointer counts as mouse button 0 and as one touch.
    script->set_pointer({120.0f, 48.0f}, true);
    frame();
    EXPECT_EQ(input.mouse_position(), glm::vec2(120.0f, 48.0f));
    EXPECT_TRUE(input.get_mouse_button_down(0));
    EXPECT_EQ(input.touch_count(), 1);
    frame();
    EXPECT_TRUE(input.get_mouse_button(0));
    EXPECT_FALSE(input.get_mouse_button_down(0));
    script->set_pointer({130.0f, 50.0f}, false);
    script->set_mouse_button(1, true);
    frame();
    EXPECT_TRUE(input.get_mouse_button_up(0));
    EXPECT_TRUE(input.get_mouse_button_down(1));
    EXPECT_EQ(input.mouse_position(), glm::vec2(130.0f, 50.0f));
    EXPECT_EQ(input.touch_count(), 0);
    // Valid buttons are 0 to 2; anything else reads as not pressed instead of indexing out of
    // range.
    for (int bad : {-1, 3, 99}) {
        EXPECT_FALSE(input.get_mouse_button(bad));
        EXPECT_FALSE(input.get_mouse_button_down(bad));
        EXPECT_FALSE(input.get_mouse_button_up(bad));
    }
    script->set_touch_count(3);
    frame();
    EXPECT_EQ(input.touch_count(), 3);
}

TEST_F(TouchInputTest, ResetForgetsStateAndFlagsButKeepsTheBackend) {
    script->hold("Aim");
    script->set_axis("Zoom", 1.0f);
    // Both flags are moved away from their defaults, so the checks after the reset can tell
    // whether it restored them.
    input.set_control_enabled("Reload", false);
    input.set_touch_share("Aim", true);
    frame();
    // Takes effect without a new frame, although the script still holds Aim and Zoom.
    input.reset();
    EXPECT_FALSE(input.get_button("Aim"));
    EXPECT_EQ(input.get_axis_raw("Zoom"), 0.0f);
    EXPECT_TRUE(input.control_enabled("Reload"));
    EXPECT_FALSE(input.touch_share("Aim"));
    EXPECT_EQ(input.backend(), script);
    frame();
    EXPECT_TRUE(input.get_button_down("Aim"));  // still held by the backend: a fresh press
}

TEST_F(TouchInputTest, ScriptedClearReleasesEverything) {
    script->hold("Fire1");
    script->set_axis("Horizontal", 1.0f);
    script->set_key("w", true);
    script->set_pointer({5.0f, 5.0f}, true);
    frame();
    script->clear();
    // Clearing only changes the script. This frame notices the difference and produces the release
    // edges.
    frame();
    EXPECT_TRUE(input.get_button_up("Fire1"));
    EXPECT_EQ(input.get_axis_raw("Horizontal"), 0.0f);
    EXPECT_TRUE(input.get_key_up("w"));
    EXPECT_TRUE(input.get_mouse_button_up(0));
    EXPECT_EQ(input.mouse_position(), glm::vec2(0.0f));
}

class NanBackend : public InputBackend {
  public:
    void poll(InputFrame& frame, float) override {
        frame.axes["Horizontal"] = NAN;
        frame.axes["Vertical"] = 0.5f;
        // A negative count is out of range and must be read as zero touches.
        frame.touch_count = -4;
    }
};

TEST(TouchInputBadInput, NonFiniteValuesReadAsZeroWithALogLine) {
    LogCapture log;
    TouchInput input;
    input.begin_frame(kDt);  // no backend: everything idle
    EXPECT_FALSE(input.get_button("Fire1"));
    EXPECT_EQ(input.touch_count(), 0);

    input.set_backend(std::make_unique<NanBackend>());
    input.begin_frame(kDt);
    EXPECT_EQ(input.get_axis_raw("Horizontal"), 0.0f);
    EXPECT_EQ(input.get_axis("Horizontal"), 0.0f);
    // The bad Horizontal value must not spoil the good axis delivered in the same frame.
    EXPECT_EQ(input.get_axis_raw("Vertical"), 0.5f);
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_TRUE(log.contains("Horizontal"));

    ScriptedInput script;
    script.set_axis("Zoom", INFINITY);
    script.drag({NAN, 0.0f});
    // Checked before any poll, so the bad value is reported by the setter itself.
    EXPECT_TRUE(log.contains("ScriptedInput::set_axis"));
    EXPECT_TRUE(log.contains("ScriptedInput::drag"));
    InputFrame frame;
    script.poll(frame, kDt);
    // The rejected axis was never stored, so the frame has no entry for it, not even a zero.
    EXPECT_EQ(frame.axes.find("Zoom"), nullptr);
    EXPECT_EQ(frame.axes.get("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace sp::test
