#pragma once
// A headless engine with the device backend installed, a small match HUD on an 800x600
// screen, and SDL events made by hand.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"
#include "render/input/device_input.h"

namespace sp::test {
using namespace sp::render;

class DeviceTest : public UiTest {
  protected:
    DeviceInput* devices = nullptr;
    std::vector<std::string> clicks;  // names of the buttons clicked, in order

    void SetUp() override {
        auto owned = std::make_unique<DeviceInput>(engine);
        devices = owned.get();
        engine.input().set_backend(std::move(owned));
    }

    TouchInput& in() { return engine.input(); }
    void frame() { engine.step(); }

    // `center` in canvas units from the bottom-left; `nested` places it from its parent's middle.
    Button& button(const std::string& name, GameObject& parent, glm::vec2 center,
                   glm::vec2 size = {100, 100}, bool nested = false) {
        RectTransform& rt =
            nested ? element(name, parent, center, size) : box_at(name, parent, center, size);
        rt.game_object().add_component<Image>();
        Button& b = rt.game_object().add_component<Button>();
        b.on_click.add_listener([this, name] { clicks.push_back(name); });
        return b;
    }

    // Fire and aim on the right, a stick at the bottom left, pause at the top right, a gun row
    // at the bottom and a medkit button that only clicks.
    void build_hud() {
        GameObject& hud = make_canvas("HUD").game_object();
        button("FireButton", hud, {700, 100});
        button("AimButton", hud, {580, 100});
        button("MedkitButton", hud, {600, 250});
        button("PauseButton", hud, {760, 560}, {60, 60});
        GameObject& row = box_at("GunButtons", hud, {400, 40}, {300, 60}).game_object();
        button("GunButton 0", row, {-100, 0}, {80, 60}, true);
        button("GunButton 5", row, {0, 0}, {80, 60}, true);
        button("GunButton 11", row, {100, 0}, {80, 60}, true);
        RectTransform& base = box_at("Joystick", hud, {120, 120}, {160, 160});
        base.game_object().add_component<Image>();
        element("Knob", base.game_object(), {0, 0}, {60, 60})
            .game_object()
            .add_component<Image>()
            .raycast_target = false;
    }

    void send(const SDL_Event& e) { devices->handle(e); }

    void key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        send(e);
    }
    void press(SDL_Scancode sc) {
        key(sc, true);
        key(sc, false);
    }
    // Window coordinates: y from the top.
    void mouse_button(uint8_t button, bool down, int x = 400, int y = 300) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        send(e);
    }
    void mouse_motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        send(e);
    }
    void wheel(int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        send(e);
    }
    // Screen pixels with y from the bottom, as the UI counts them.
    void finger(uint32_t type, int64_t id, glm::vec2 px) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = px.x / 800.0f;
        e.tfinger.y = 1.0f - px.y / 600.0f;
        send(e);
    }
    void pad_axis(SDL_GameControllerAxis axis, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = static_cast<uint8_t>(axis);
        e.caxis.value = static_cast<int16_t>(value * 32767.0f);
        send(e);
    }
    void pad_button(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 7;
        e.cbutton.button = static_cast<uint8_t>(b);
        send(e);
    }
    void pad_pulled() {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        e.cdevice.which = 7;
        send(e);
    }
    void window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<uint8_t>(id);
        send(e);
    }
    int clicked(const std::string& name) const {
        return static_cast<int>(std::count(clicks.begin(), clicks.end(), name));
    }
};

}  // namespace sp::test
