/*
 * Keeps the current state of up to four controllers and answers questions about them as if they
 * were one. Events write axes and button bits into a slot found by SDL's instance id, and the
 * queries read those slots without asking SDL. Sticks come from the pad tilted furthest, triggers
 * from the strongest pull, and a button counts when any pad holds it. A slot with a negative id is
 * free; any other counts as connected, even with no opened controller behind it.
 */
#include "render/input/gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace sp::render {

// With a dead zone of 0.15 and exponent 2, a tilt of 0.575 gives (0.425 / 0.85) squared, or 0.25.
// Corner tilts longer than 1 are cut to 1.
glm::vec2 shape_stick(glm::vec2 raw, float dead_zone, float exponent) {
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return glm::vec2(0.0f);
    const float m = glm::length(raw);
    // The second test avoids dividing by zero when the dead zone is 0 or less.
    if (m <= dead_zone || m <= 0.0f) return glm::vec2(0.0f);
    const float scaled = std::min(1.0f, (m - dead_zone) / (1.0f - dead_zone));
    return raw / m * std::pow(scaled, exponent);
}

Gamepads::~Gamepads() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

// Sends each pad through handle() as a made-up "added" event, so early and late arrivals take the
// same path.
void Gamepads::open_present() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        added.cdevice.which = i;
        bool pulled = false;
        handle(added, pulled);
    }
}

// Looks through all slots for the id before taking a free one, so a pad never gets two.
Gamepads::Pad* Gamepads::slot(SDL_JoystickID id, bool make) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    if (!make) return nullptr;
    for (Pad& p : pads_)
        if (p.id < 0) {
            p = Pad{};
            p.id = id;
            return &p;
        }
    return nullptr;  // a fifth pad is ignored
}

bool Gamepads::handle(const SDL_Event& e, bool& pulled) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here, an instance id everywhere else.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                log("Gamepad: cannot open pad ", e.cdevice.which, ": ", SDL_GetError());
                return true;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            Pad* p = slot(id, true);
            // Either all slots are taken or this pad is already open. SDL counts opens, so the
            // close undoes only this one.
            if (!p || p->controller) {
                SDL_GameControllerClose(c);
                return true;
            }
            p->controller = c;
            log("Gamepad: ", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "pad",
                " connected");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (Pad* p = slot(e.cdevice.which, false)) {
                if (p->controller) SDL_GameControllerClose(p->controller);
                *p = Pad{};
                log("Gamepad: a pad was pulled out; its input is released");
            }
            // Set even when the pad had no slot.
            pulled = true;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* p = slot(e.caxis.which, true);
            // SDL's lowest value, -32768, would give slightly less than -1 without the clamp.
            if (p && e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
                p->axes[e.caxis.axis] = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* p = slot(e.cbutton.which, true);
            // The mask has 32 bits, and a shift by 32 or more is undefined.
            if (p && e.cbutton.button < 32) {
                const uint32_t bit = 1u << e.cbutton.button;
                p->buttons =
                    e.type == SDL_CONTROLLERBUTTONDOWN ? p->buttons | bit : p->buttons & ~bit;
            }
            return true;
        }
        default:
            return false;
    }
}

glm::vec2 Gamepads::stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    glm::vec2 best(0.0f);
    for (const Pad& p : pads_) {
        if (p.id < 0) continue;
        const glm::vec2 v(p.axes[x], -p.axes[y]);  // SDL's stick y grows downwards
        // One pad's stick is taken whole, so two pads neither add up nor mix axes. On a tie the
        // earlier slot stays.
        if (glm::length(v) > glm::length(best)) best = v;
    }
    return best;
}

glm::vec2 Gamepads::move() const {
    return shape_stick(stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY), kMoveDeadZone,
                       1.0f);
}

glm::vec2 Gamepads::look() const {
    return shape_stick(stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY), kLookDeadZone,
                       kLookCurve);
}

// Starts at 0, so a negative axis value reads as not pulled.
float Gamepads::trigger(SDL_GameControllerAxis axis) const {
    float best = 0.0f;
    for (const Pad& p : pads_)
        if (p.id >= 0) best = std::max(best, p.axes[axis]);
    return best;
}

bool Gamepads::held(SDL_GameControllerButton b) const {
    for (const Pad& p : pads_)
        if (p.id >= 0 && (p.buttons >> b) & 1u) return true;
    return false;
}

bool Gamepads::any_connected() const {
    return std::any_of(pads_.begin(), pads_.end(), [](const Pad& p) { return p.id >= 0; });
}

void Gamepads::rumble(float low, float high, uint32_t ms) {
    // Clamped first because a value outside 0..1 would not fit 16 bits. 0.5 becomes 32767.
    auto level = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerRumble(p.controller, level(low), level(high), ms);
}

// Ids and controllers stay, so the pads remain connected. A button still held down reads as
// released until its next event.
void Gamepads::release_all() {
    for (Pad& p : pads_) {
        p.axes.fill(0.0f);
        p.buttons = 0;
    }
}

}  // namespace sp::render
