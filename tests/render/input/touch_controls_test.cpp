/*
 * Drives the touch controls with made-up fingers and mouse clicks on an 800x600 HUD, from held
 * buttons and the floating stick to taps and menu navigation. Fingers are placed in pixels from
 * the bottom, the mouse in pixels from the top. Held buttons and axes are read after frame(),
 * while clicks are recorded as the finger, key or button event is handled, with no frame needed.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "render/input/device_fixture.h"

namespace sp::test {
using namespace sp::render;
namespace {

class TouchTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        build_hud();
    }
    // The widget must exist in the HUD, since the result of find is used unchecked.
    RectTransform& rect_of(const char* name) { return *find(name)->get_component<RectTransform>(); }
};

TEST_F(TouchTest, FingersOnHoldWidgetsHoldTheirButtonsSeveralAtOnce) {
    struct Case {
        const char* widget;
        glm::vec2 at;
        std::vector<const char*> held;
    } const cases[] = {{"FireButton", {700, 100}, {"Fire1", "Fire"}},
                       {"AimButton", {580, 100}, {"Aim"}}};
    // Ids follow the table's order, so finger 1 is on fire and finger 2 on aim; lifting 1 below
    // must leave aim held.
    int id = 1;
    for (const Case& c : cases)
        finger(SDL_FINGERDOWN, id++, c.at);
    frame();
    for (const Case& c : cases)
        for (const char* b : c.held)
            EXPECT_TRUE(in().get_button_down(b)) << c.widget << " -> " << b;
    EXPECT_EQ(in().touch_count(), 2);
    finger(SDL_FINGERUP, 1, {700, 100});
    frame();
    EXPECT_TRUE(in().get_button_up("Fire1"));
    EXPECT_TRUE(in().get_button("Aim"));
    EXPECT_TRUE(clicks.empty()) << "hold widgets are not clicked";
}

TEST_F(TouchTest, TheLeftHalfIsAFloatingStickAndTheRightHalfLooks) {
    const glm::vec2 home = rect_of("Joystick").world_rect().center();
    finger(SDL_FINGERDOWN, 1, {250, 300});
    finger(SDL_FINGERMOTION, 1, {250 + 40, 300 + 60});  // the stick's radius is 80
    finger(SDL_FINGERDOWN, 2, {600, 400});
    finger(SDL_FINGERMOTION, 2, {620, 390});
    frame();
    // The tilt is the offset over the radius, with no dead zone taken off: 40 / 80 = 0.5 and 60 /
    // 80 = 0.75.
    EXPECT_NEAR(in().get_axis_raw("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(in().get_axis_raw("Vertical"), 0.75f, 1e-4f);
    EXPECT_NEAR(in().get_axis_raw("Joystick Move Y"), 0.75f, 1e-4f);
    // 20 px right and 10 down on an 800 px screen, in 1280 px units at 0.1 per px.
    EXPECT_NEAR(in().get_axis("Mouse X"), 3.2f, 1e-4f);
    // The width ratio scales the vertical too: 10 * 1280 / 800 * 0.1 = 1.6, negative for a drag
    // downwards.
    EXPECT_NEAR(in().get_axis("Mouse Y"), -1.6f, 1e-4f);
    // The stick is drawn where the thumb landed, its knob under the thumb.
    const glm::vec2 base = rect_of("Joystick").world_rect().center();
    EXPECT_NEAR(base.x, 250.0f, 1e-3f);
    EXPECT_NEAR(base.y, 300.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(rect_of("Knob").world_rect().center(), base),
                std::hypot(40.0f, 60.0f), 1e-3f);
    // Past the rim the knob stays on it and the stick reads full tilt.
    finger(SDL_FINGERMOTION, 1, {250 + 200, 300});
    frame();
    EXPECT_NEAR(in().get_axis_raw("Horizontal"), 1.0f, 1e-4f);
    // base is still the landing point, so a distance of 80 also shows that the stick does not
    // trail after a thumb 200 px away.
    EXPECT_NEAR(glm::distance(rect_of("Knob").world_rect().center(), base), 80.0f, 1e-3f);
    finger(SDL_FINGERUP, 1, {450, 300});
    frame();
    EXPECT_EQ(in().get_axis_raw("Horizontal"), 0.0f);
    EXPECT_EQ(rect_of("Joystick").world_rect().center(), home);
    // Finger 2 is still down here, but it has not moved since the first frame.
    EXPECT_EQ(in().get_axis("Mouse X"), 0.0f) << "a resting finger does not turn the view";
}

TEST_F(TouchTest, DragsOnASharingControlAlsoTurnTheView) {
    finger(SDL_FINGERDOWN, 1, {700, 100});
    finger(SDL_FINGERMOTION, 1, {710, 100});
    frame();
    EXPECT_EQ(in().get_axis("Mouse X"), 0.0f);
    in().set_touch_share("Fire1", true);
    // Only the drag made after sharing was turned on counts: 10 px * 1.6 * 0.1 = 1.6. The earlier
    // 10 px are not paid out late.
    finger(SDL_FINGERMOTION, 1, {720, 100});
    frame();
    EXPECT_NEAR(in().get_axis("Mouse X"), 1.6f, 1e-4f);
    EXPECT_TRUE(in().get_button("Fire1"));
}

TEST_F(TouchTest, OtherWidgetsClickWhenTheFingerLiftsOverThem) {
    finger(SDL_FINGERDOWN, 1, {600, 250});
    frame();
    EXPECT_TRUE(clicks.empty());
    // The finger may drift while down: (605, 255) is still within the 100x100 button around (600,
    // 250).
    finger(SDL_FINGERUP, 1, {605, 255});
    finger(SDL_FINGERDOWN, 2, {600, 250});
    finger(SDL_FINGERUP, 2, {300, 500});  // slid off: no click
    EXPECT_EQ(clicks, std::vector<std::string>{"MedkitButton"});
}

TEST_F(TouchTest, ADisabledControlReadsReleasedUntilEnabledAgain) {
    in().set_control_enabled("Aim", false);
    finger(SDL_FINGERDOWN, 1, {580, 100});
    frame();
    EXPECT_FALSE(in().get_button("Aim"));
    // The finger has stayed down throughout, so enabling the control gives a fresh press without a
    // new touch.
    in().set_control_enabled("Aim", true);
    frame();
    EXPECT_TRUE(in().get_button_down("Aim"));
}

TEST_F(TouchTest, MouseClicksActAsOneFingerUntilTheKeyboardIsChosen) {
    mouse_button(SDL_BUTTON_LEFT, true, 700, 600 - 100);  // window y counts from the top
    frame();
    EXPECT_TRUE(in().get_button("Fire1"));
    EXPECT_EQ(in().touch_count(), 1);
    EXPECT_FALSE(devices->pointer_captured());
    mouse_button(SDL_BUTTON_LEFT, false, 700, 500);
    // 350 from the top is 250 from the bottom, the middle of the medkit button.
    mouse_button(SDL_BUTTON_LEFT, true, 600, 350);
    mouse_button(SDL_BUTTON_LEFT, false, 600, 350);
    EXPECT_EQ(clicked("MedkitButton"), 1);
    // A key press selects keyboard and mouse, and the pointer is captured by the next frame.
    press(SDL_SCANCODE_D);
    frame();
    EXPECT_TRUE(devices->pointer_captured());
    mouse_button(SDL_BUTTON_LEFT, true, 600, 350);
    mouse_button(SDL_BUTTON_LEFT, false, 600, 350);
    EXPECT_EQ(clicked("MedkitButton"), 1) << "a captured pointer clicks nothing";
}

TEST_F(TouchTest, MenusTakeTapsKeysAndFocusAndNeverHoldGameButtons) {
    bool match = false;
    // The check answers false for the whole test, so the HUD on screen is treated as a menu.
    devices->set_match_check([&] { return match; });
    button("ResumeButton", *find("HUD"), {400, 450});
    finger(SDL_FINGERDOWN, 1, {200, 200});  // left half, but no stick in a menu
    finger(SDL_FINGERMOTION, 1, {260, 200});
    key(SDL_SCANCODE_SPACE, true);
    frame();
    EXPECT_EQ(in().get_axis_raw("Horizontal"), 0.0f);
    EXPECT_FALSE(in().get_button("Jump"));
    key(SDL_SCANCODE_SPACE, false);
    frame();
    EXPECT_FALSE(devices->pointer_captured());

    // Reading order: the pause button is the top-most widget.
    press(SDL_SCANCODE_TAB);
    EXPECT_EQ(devices->focus().focused()->game_object().name(), "PauseButton");
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(devices->focus().focused()->game_object().name(), "ResumeButton");
    EXPECT_EQ(find("ResumeButton")->get_component<Image>()->color,
              UiFocus::highlight(glm::vec4(1.0f)));
    // The highlight has to show on white as well as on a dark tint, so both must come out changed.
    EXPECT_NE(UiFocus::highlight(glm::vec4(1.0f)), glm::vec4(1.0f));
    EXPECT_NE(UiFocus::highlight(glm::vec4(0.1f, 0.1f, 0.2f, 1.0f)),
              glm::vec4(0.1f, 0.1f, 0.2f, 1.0f));
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, std::vector<std::string>{"ResumeButton"});
    // Activating the button also takes the highlight off and gives back its own white.
    EXPECT_EQ(find("ResumeButton")->get_component<Image>()->color, glm::vec4(1.0f));
    press(SDL_SCANCODE_ESCAPE);
    pad_button(SDL_CONTROLLER_BUTTON_B, true);
    // One click came from return, one from escape and one from the pad.
    EXPECT_EQ(clicked("ResumeButton"), 3) << "escape and the pad's B go back";
    // Without a resume button, any button on screen that names a way back or a close.
    find("ResumeButton")->set_active(false);
    button("CloseDailyButton", *find("HUD"), {400, 450});
    press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(clicked("CloseDailyButton"), 1);
}

}  // namespace
}  // namespace sp::test
