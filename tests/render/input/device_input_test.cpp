/*
 * Feeds hand-made SDL key, mouse, pad and window events to the device backend and checks what the
 * engine's input then reports. Buttons and axes are read after frame(), which steps the engine
 * once, so where the frames fall between events decides which edges a test sees. HUD buttons
 * worked by a key or a pad button are clicked while the event is being handled, and their names
 * collect in clicks.
 */
#include "render/input/device_input.h"

#include <gtest/gtest.h>

#include "render/input/device_fixture.h"

namespace sp::test {
using namespace sp::render;
namespace {

// One row of the key table: a null axis checks the buttons alone, an empty list the axis alone.
struct KeyCase {
    SDL_Scancode key;
    std::vector<const char*> buttons;
    const char* axis;
    float value;
};

TEST_F(DeviceTest, KeysHoldTheirButtonsAndAxesWhileDown) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_W, {}, "Vertical", 1.0f},
        {SDL_SCANCODE_UP, {}, "Joystick Move Y", 1.0f},
        {SDL_SCANCODE_S, {}, "Vertical", -1.0f},
        {SDL_SCANCODE_DOWN, {}, "Vertical", -1.0f},
        {SDL_SCANCODE_A, {}, "Horizontal", -1.0f},
        {SDL_SCANCODE_RIGHT, {}, "Horizontal", 1.0f},
        {SDL_SCANCODE_LSHIFT, {"Fire2"}, nullptr, 0},
        {SDL_SCANCODE_SPACE, {"Jump"}, nullptr, 0},
        {SDL_SCANCODE_C, {"Crouch"}, nullptr, 0},
        {SDL_SCANCODE_X, {"CrouchAim"}, nullptr, 0},
        {SDL_SCANCODE_R, {"Reload"}, nullptr, 0},
        {SDL_SCANCODE_G, {"ThrowGrenade"}, nullptr, 0},
        {SDL_SCANCODE_V, {"Melee"}, nullptr, 0},
        {SDL_SCANCODE_F, {"Melee"}, nullptr, 0},
        {SDL_SCANCODE_TAB, {"Inventory"}, nullptr, 0},
    };
    for (const KeyCase& c : cases) {
        const char* name = SDL_GetScancodeName(c.key);
        key(c.key, true);
        frame();
        for (const char* b : c.buttons) {
            EXPECT_TRUE(in().get_button_down(b)) << name << " -> " << b;
        }
        if (c.axis) {
            EXPECT_EQ(in().get_axis_raw(c.axis), c.value) << name;
        }
        // Keys are also looked up by SDL's own name for the scancode, the one used in the failure
        // messages.
        EXPECT_TRUE(in().get_key(name)) << name;
        // Letting go before the next row keeps opposite keys such as W and S from being down
        // together.
        key(c.key, false);
        frame();
        for (const char* b : c.buttons) {
            EXPECT_TRUE(in().get_button_up(b)) << name << " -> " << b;
        }
        if (c.axis) {
            EXPECT_EQ(in().get_axis_raw(c.axis), 0.0f) << name;
        }
    }
}

// Both events arrive before the first frame, so the state at frame time is already up; the press
// has to be remembered for one frame and then dropped.
TEST_F(DeviceTest, APressShorterThanAFrameStillShowsForOneFrame) {
    press(SDL_SCANCODE_SPACE);
    frame();
    EXPECT_TRUE(in().get_button_down("Jump"));
    frame();
    EXPECT_FALSE(in().get_button("Jump"));
}

TEST_F(DeviceTest, ACapturedMouseAimsFiresAndZooms) {
    press(SDL_SCANCODE_W);  // keyboard and mouse chosen
    frame();
    // Without capture the left button acts as a finger on the HUD instead of firing anywhere.
    ASSERT_TRUE(devices->pointer_captured());
    struct Case {
        uint8_t button;
        std::vector<const char*> names;
    } const cases[] = {{SDL_BUTTON_LEFT, {"Fire1", "Fire"}},
                       {SDL_BUTTON_RIGHT, {"Aim", "Aim1"}},
                       {SDL_BUTTON_MIDDLE, {"Melee"}}};
    for (const Case& c : cases) {
        mouse_button(c.button, true);
        frame();
        for (const char* n : c.names)
            EXPECT_TRUE(in().get_button(n)) << n;
        mouse_button(c.button, false);
        frame();
        for (const char* n : c.names)
            EXPECT_FALSE(in().get_button(n)) << n;
    }
    mouse_motion(0, 0, 20, -10);  // right and up
    wheel(2);
    frame();
    // 20 counts at 0.1 each give 2.0; SDL's yrel grows downwards, so -10 comes out as +1.0.
    EXPECT_FLOAT_EQ(in().get_axis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(in().get_axis("Mouse Y"), 1.0f);
    EXPECT_FLOAT_EQ(in().get_axis_raw("Zoom"), 2.0f);
    // Motion and wheel steps belong to one frame: with no new event they read zero, unlike a held
    // button.
    frame();
    EXPECT_EQ(in().get_axis("Mouse X"), 0.0f);
    EXPECT_EQ(in().get_axis_raw("Zoom"), 0.0f);
}

TEST_F(DeviceTest, ThePadMapsButtonsSticksAndTriggers) {
    struct Case {
        SDL_GameControllerButton button;
        const char* name;
    } const buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "Jump"},          {SDL_CONTROLLER_BUTTON_B, "Crouch"},
        {SDL_CONTROLLER_BUTTON_X, "Reload"},        {SDL_CONTROLLER_BUTTON_Y, "ThrowGrenade"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Fire2"}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Melee"},
        {SDL_CONTROLLER_BUTTON_BACK, "Inventory"}};
    for (const Case& c : buttons) {
        pad_button(c.button, true);
        frame();
        EXPECT_TRUE(in().get_button_down(c.name)) << c.name;
        pad_button(c.button, false);
        frame();
        EXPECT_TRUE(in().get_button_up(c.name)) << c.name;
    }
    pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed away from the player
    pad_axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    // Half a pull is already enough to hold the aim buttons.
    pad_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.5f);
    frame();
    // SDL reports a stick pushed forward as negative y, so the sign is flipped on the way to the
    // axis.
    EXPECT_NEAR(in().get_axis_raw("Vertical"), 1.0f, 1e-4f);
    EXPECT_NEAR(in().get_axis_raw("Joystick Move Y"), 1.0f, 1e-4f);
    EXPECT_NEAR(in().get_axis("Mouse X"), 90.0f / 60.0f, 1e-3f);  // full tilt, one 1/60 s frame
    EXPECT_TRUE(in().get_button("Fire1") && in().get_button("Fire"));
    EXPECT_TRUE(in().get_button("Aim") && in().get_button("Aim1"));
    // Fire1 can be read as an axis as well as a button, and a full pull gives 1.0.
    EXPECT_NEAR(in().get_axis_raw("Fire1"), 1.0f, 1e-4f);
    pad_axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.1f);  // inside the dead zone
    pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    frame();
    EXPECT_EQ(in().get_axis("Mouse X"), 0.0f);
    EXPECT_EQ(in().get_axis_raw("Vertical"), 0.0f);
}

TEST_F(DeviceTest, StickShapingHasADeadZoneAndACurve) {
    // raw is the stick position, dead the radius that reads as zero, and curve the exponent
    // applied to what is left.
    struct Case {
        glm::vec2 raw;
        float dead, curve;
        glm::vec2 out;
    } const cases[] = {
        {{0.1f, 0.0f}, 0.15f, 2.0f, {0, 0}},
        {{1.0f, 0.0f}, 0.15f, 2.0f, {1, 0}},
        {{0.0f, -0.575f}, 0.15f, 2.0f, {0, -0.25f}},  // half way out of the dead zone, squared
        {{0.0f, 0.575f}, 0.15f, 1.0f, {0, 0.5f}},
        {{1.0f, 1.0f}, 0.15f, 1.0f, {0.70711f, 0.70711f}},  // corners clamp to the circle
        {{NAN, 0.5f}, 0.15f, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        // The length is rescaled from the edge of the dead zone: (0.575 - 0.15) / (1 - 0.15) =
        // 0.5, and with curve 2 that becomes 0.25 while the direction keeps its sign. A NaN in x
        // zeroes both components.
        const glm::vec2 v = shape_stick(c.raw, c.dead, c.curve);
        EXPECT_NEAR(v.x, c.out.x, 1e-4f);
        EXPECT_NEAR(v.y, c.out.y, 1e-4f);
    }
}

TEST_F(DeviceTest, TheLatestDeviceWinsEachAxisAndButtonsCombine) {
    key(SDL_SCANCODE_W, true);
    frame();
    EXPECT_EQ(in().get_axis_raw("Vertical"), 1.0f);
    pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 1.0f);  // pulled back
    frame();
    // The pad moved last, so its value replaces the key's 1.0; the two are not summed, which would
    // give 0.
    EXPECT_NEAR(in().get_axis_raw("Vertical"), -1.0f, 1e-4f);
    EXPECT_EQ(in().get_axis_raw("Horizontal"), 0.0f);
    // A stick back at rest gives up the axis, which falls back to the key still held.
    pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    frame();
    EXPECT_EQ(in().get_axis_raw("Vertical"), 1.0f) << "the key is still down";

    key(SDL_SCANCODE_SPACE, true);
    pad_button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    // The pad still holds Jump, so letting the key go must not make a release edge; that comes
    // when the last holder lets go.
    key(SDL_SCANCODE_SPACE, false);
    frame();
    EXPECT_TRUE(in().get_button("Jump"));
    EXPECT_FALSE(in().get_button_up("Jump"));
    pad_button(SDL_CONTROLLER_BUTTON_A, false);
    frame();
    EXPECT_TRUE(in().get_button_up("Jump"));
}

TEST_F(DeviceTest, LosingFocusReleasesEverythingAndPausesTheMatch) {
    build_hud();
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_LSHIFT, true);
    pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    finger(SDL_FINGERDOWN, 1, {700, 100});  // on the fire button
    frame();
    // Fire1 is held twice here, by the trigger and by the finger, so losing focus has to clear
    // both.
    EXPECT_TRUE(in().get_button("Fire1"));
    EXPECT_TRUE(in().get_button("Fire2"));
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    for (const char* b : {"Fire1", "Fire", "Fire2"})
        EXPECT_FALSE(in().get_button(b)) << b;
    for (const char* a : {"Vertical", "Horizontal", "Fire1"})
        EXPECT_EQ(in().get_axis_raw(a), 0.0f) << a;
    EXPECT_FALSE(in().get_key("w"));
    EXPECT_EQ(in().touch_count(), 0);
    // Losing focus presses the HUD's pause button, once for the whole loss.
    EXPECT_EQ(clicked("PauseButton"), 1);
    EXPECT_FALSE(devices->pointer_captured());
    // Keys let go while the window was away send nothing more; nothing is stuck on return.
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_EQ(in().get_axis_raw("Vertical"), 0.0f);
}

TEST_F(DeviceTest, APadPulledOutMidMatchReleasesItsInputAndPauses) {
    build_hud();
    pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    pad_button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    // The removal carries the same device id, 7, as the fixture's other pad events. No stick or
    // button release is sent, so the backend has to clear them itself.
    pad_pulled();
    frame();
    EXPECT_EQ(in().get_axis_raw("Vertical"), 0.0f);
    EXPECT_FALSE(in().get_button("Jump"));
    EXPECT_EQ(clicked("PauseButton"), 1);
}

TEST_F(DeviceTest, SlotKeysBumpersAndEscapeWorkTheHudButtons) {
    build_hud();
    // Slot keys count places in the gun row, not the numbers in the names: 2 picks the second
    // button, GunButton 5.
    press(SDL_SCANCODE_2);
    press(SDL_SCANCODE_4);  // no fourth gun: nothing
    // The bumpers step from the gun picked last: right goes from 5 to 11, then left twice to 5 and
    // to 0. The second left press counts though no release came between.
    pad_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    pad_button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pad_button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    press(SDL_SCANCODE_H);
    pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    press(SDL_SCANCODE_ESCAPE);
    // No frame has run since the first press. Comparing the whole list also proves that the 4 key
    // added nothing.
    EXPECT_EQ(clicks,
              (std::vector<std::string>{"GunButton 5", "GunButton 11", "GunButton 5", "GunButton 0",
                                        "MedkitButton", "MedkitButton", "PauseButton"}));
}

TEST_F(DeviceTest, SavedBindingsReplaceTheTableAndBadOnesKeepIt) {
    // A saved value may list several keys, and it replaces the default ones, so Space stops
    // working as Jump.
    engine.prefs().set_string("bind.jump", "J, K");
    engine.prefs().set_string("bind.reload", "NoSuchKey");
    // The backend was built before these values were stored, so it has to read them again.
    devices->reload_bindings();
    // An unknown key name is logged and the default stays, which is why R still reloads below.
    EXPECT_TRUE(logged("bind.reload"));
    struct Case {
        SDL_Scancode key;
        const char* button;
        bool held;
    } const cases[] = {{SDL_SCANCODE_J, "Jump", true},
                       {SDL_SCANCODE_K, "Jump", true},
                       {SDL_SCANCODE_SPACE, "Jump", false},
                       {SDL_SCANCODE_R, "Reload", true}};
    for (const Case& c : cases) {
        key(c.key, true);
        frame();
        EXPECT_EQ(in().get_button(c.button), c.held) << SDL_GetScancodeName(c.key);
        key(c.key, false);
        frame();
    }
}

TEST_F(DeviceTest, EventsArriveThroughSdlsQueue) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_G;
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event got{};
    // Polling drains the queue, so other events that SDL has waiting are handled too.
    while (SDL_PollEvent(&got))
        devices->handle(got);
    frame();
    EXPECT_TRUE(in().get_button("ThrowGrenade"));
}

}  // namespace
}  // namespace sp::test
