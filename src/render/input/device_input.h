#pragma once
// The window's input backend: keyboard and mouse, touch and game controllers mapped into the
// touch-input layer's names. The window hands every SDL event to handle(); the engine polls
// once a frame. Two devices at once: per axis the device that moved latest wins; buttons
// combine. Losing the window's focus, or a pad being pulled out, releases everything and, in a
// match, presses pause. A press shorter than a frame still shows for one frame.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/input/touch_input.h"
#include "render/input/gamepad.h"
#include "render/input/input_bindings.h"
#include "render/input/touch_controls.h"
#include "render/input/ui_commands.h"

namespace sp {
class Engine;
class Scene;
}  // namespace sp

namespace sp::render {

class DeviceInput : public InputBackend {
  public:
    enum class Scheme : uint8_t { Touch, KeyboardMouse, Gamepad };

    explicit DeviceInput(Engine& engine);
    ~DeviceInput() override;
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    void handle(const SDL_Event& e);
    void poll(InputFrame& frame, float unscaled_dt) override;

    // Touch until a key is pressed, keyboard and mouse until a finger lands; a pad takes over
    // when it is used. Mouse clicks act as a finger unless keyboard and mouse are chosen.
    Scheme scheme() const { return scheme_; }
    bool pointer_captured() const { return captured_; }
    // Whether a match is being played: the keys, the stick and the look drive the game and the
    // pointer is captured. By default, any scene but "MainMenu" running at a time scale above 0
    // (paused matches and the end-of-match freeze run at 0).
    void set_match_check(std::function<bool()> check) { match_check_ = std::move(check); }
    bool in_match() const;
    // Reads the "bind.*" keys again.
    void reload_bindings();
    void release_all();

    Gamepads& gamepads() { return pads_; }
    UiFocus& focus() { return focus_; }

  private:
    enum Device : uint8_t { kKeyboard, kMouse, kPad, kTouch, kDeviceCount };
    struct Vote {
        float value = 0.0f;
        uint64_t stamp = 0;
    };

    void on_key(const SDL_KeyboardEvent& k, bool down);
    void on_mouse_button(const SDL_MouseButtonEvent& b, bool down);
    void on_mouse_motion(const SDL_MouseMotionEvent& m);
    void on_finger(const SDL_TouchFingerEvent& f);
    void on_pad(const SDL_Event& e, bool pulled);
    void on_window(const SDL_WindowEvent& w);
    void run(Command c, int slot, int step);
    void pause_match();
    void drop_mouse_finger();

    glm::vec2 screen() const;
    glm::vec2 window_point(int x, int y) const;  // SDL window coordinates to bottom-left pixels
    uint32_t key_bits() const;
    uint32_t pad_bits() const;
    glm::vec2 key_move() const;
    void vote(InputAxis axis, Device d, float value);
    float winner(InputAxis axis) const;
    void gather_axes(float dt, const TouchFrame& touch);
    void write(InputFrame& frame, uint32_t buttons, const TouchFrame& touch) const;
    void update_capture();
    void rumble_on_hurt();

    // SDL's event and controller subsystems, held for as long as the pads are open.
    class Subsystems {
      public:
        Subsystems();
        ~Subsystems();
        Subsystems(const Subsystems&) = delete;
        Subsystems& operator=(const Subsystems&) = delete;
        bool ok() const { return ok_; }

      private:
        bool ok_ = false;
    };

    Engine& engine_;
    Subsystems subsystems_;  // before the pads: it must outlive them
    Bindings bindings_;
    Gamepads pads_;
    TouchControls touch_;
    UiFocus focus_;
    std::function<bool()> match_check_;
    Scheme scheme_ = Scheme::Touch;
    bool focused_ = true;
    bool captured_ = false;

    std::array<bool, SDL_NUM_SCANCODES> keys_{};
    std::array<bool, kMouseButtonCount> mouse_{};
    bool mouse_finger_ = false;  // the left button acting as a finger
    glm::vec2 pointer_{0.0f};
    uint32_t pressed_ = 0;  // button bits pressed since the last poll by keys, mouse and pad
    glm::vec2 mouse_look_{0.0f};
    float wheel_ = 0.0f;
    int gun_slot_ = 0;  // the slot the bumpers last picked
    float last_pain_ = 0.0f;

    std::array<std::array<Vote, kDeviceCount>, kInputAxisCount> votes_{};
    uint64_t stamp_ = 0;
};

}  // namespace sp::render
