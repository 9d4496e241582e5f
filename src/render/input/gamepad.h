#pragma once
// Game controllers through SDL's game controller API: opened when plugged in, forgotten when
// pulled out (everything they held is released). State comes from the events, so tests can
// inject them without a pad.
#include <SDL.h>

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace sp::render {

// A stick after a radial dead zone and a response curve: inside `dead_zone` it reads 0, at
// full tilt 1, and in between ((|v| - dead) / (1 - dead)) ^ exponent along the stick's own
// direction, so small tilts give fine aim.
glm::vec2 shape_stick(glm::vec2 raw, float dead_zone, float exponent);

class Gamepads {
  public:
    static constexpr float kMoveDeadZone = 0.18f;
    static constexpr float kLookDeadZone = 0.15f;
    static constexpr float kLookCurve = 2.0f;
    static constexpr float kTriggerHeld = 0.3f;

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens the pads already plugged in (needs SDL's game controller subsystem).
    void open_present();
    // Returns true when the event came from a pad. `pulled` is set when one went away.
    bool handle(const SDL_Event& e, bool& pulled);

    glm::vec2 move() const;                            // left stick, shaped; +y is forward
    glm::vec2 look() const;                            // right stick, shaped; +y is up
    float trigger(SDL_GameControllerAxis axis) const;  // 0..1, the strongest pad
    bool held(SDL_GameControllerButton b) const;
    bool any_connected() const;

    void rumble(float low, float high, uint32_t ms);
    void release_all();

  private:
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;  // null for injected events
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        uint32_t buttons = 0;
    };

    Pad* slot(SDL_JoystickID id, bool make);
    glm::vec2 stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;

    std::array<Pad, 4> pads_{};
};

}  // namespace sp::render
