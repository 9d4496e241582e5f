// The devices on the real match HUD: the layout the scene builds, driven the way a desktop
// player tries the touch controls (mouse as one finger) and then the keyboard.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/ui/rect_transform.h"
#include "render/audio/sdl_audio_backend.h"
#include "render/input/device_input.h"
#include "scenes/scene_fixture.h"

namespace sp::test {
using namespace sp::render;
namespace {

class HudDevicesTest : public GameplaySceneTest {
  protected:
    DeviceInput* devices = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        engine.application().set_screen_size(1280, 720);
        ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0));
        auto owned = std::make_unique<DeviceInput>(engine);
        devices = owned.get();
        engine.input().set_backend(std::move(owned));
        // The touch controls come up once the opening instructions go, after 4 s.
        engine.run_for(4.5);
        ASSERT_NE(find("Joystick"), nullptr);
    }

    glm::vec2 center_of(const char* name) {
        GameObject* go = find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->get_component<RectTransform>()->world_rect().center() : glm::vec2(0);
    }
    // Screen pixels (bottom-left origin) to the window's mouse coordinates.
    void mouse(uint32_t type, glm::vec2 px) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(px.x);
            e.motion.y = static_cast<int>(720 - px.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(px.x);
            e.button.y = static_cast<int>(720 - px.y);
        }
        devices->handle(e);
    }
};

TEST_F(HudDevicesTest, TheMouseTriesTheTouchStickAndFireButton) {
    const glm::vec2 home = center_of("Joystick");
    mouse(SDL_MOUSEBUTTONDOWN, {300, 300});
    mouse(SDL_MOUSEMOTION, {300, 400});
    frames(1);
    EXPECT_GT(input().get_axis_raw("Vertical"), 0.5f);
    EXPECT_NEAR(center_of("Joystick").x, 300.0f, 1.0f);
    EXPECT_GT(center_of("Knob").y, center_of("Joystick").y + 20.0f);
    mouse(SDL_MOUSEBUTTONUP, {300, 400});
    frames(1);
    EXPECT_EQ(input().get_axis_raw("Vertical"), 0.0f);
    EXPECT_EQ(center_of("Joystick"), home);

    mouse(SDL_MOUSEBUTTONDOWN, center_of("FireButton"));
    frames(1);
    EXPECT_TRUE(input().get_button("Fire1"));
    mouse(SDL_MOUSEBUTTONUP, center_of("FireButton"));
    frames(1);
    EXPECT_FALSE(input().get_button("Fire1"));
}

TEST_F(HudDevicesTest, EscapePausesAndLetsThePointerGoThenResumes) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    devices->handle(e);
    frames(1);
    EXPECT_TRUE(devices->pointer_captured());
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    devices->handle(e);
    frames(1);
    EXPECT_EQ(engine.time().time_scale(), 0.0f);
    EXPECT_FALSE(devices->pointer_captured());
    devices->handle(e);  // escape again: back to the match
    frames(1);
    EXPECT_GT(engine.time().time_scale(), 0.0f);
    EXPECT_TRUE(devices->pointer_captured());
}

TEST_F(HudDevicesTest, AMatchIsHeardThroughTheMixer) {
    auto owned = std::make_unique<SdlAudioBackend>();
    SdlAudioBackend& sound = *owned;
    engine.service<AudioListener>().set_backend(std::move(owned));
    frames(2);  // the music that already plays joins the mixer
    EXPECT_GE(sound.voice_count(), 1u);
    mouse(SDL_MOUSEBUTTONDOWN, center_of("FireButton"));
    frames(30);
    mouse(SDL_MOUSEBUTTONUP, center_of("FireButton"));
    EXPECT_GE(sound.clips().size(), 2u);  // the music and at least the shot, made by name
    EXPECT_FALSE(logged("voices busy"));
}

}  // namespace
}  // namespace sp::test
