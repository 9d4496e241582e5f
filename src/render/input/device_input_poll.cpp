// One frame of device state for the touch-input layer: buttons combined, each axis from the
// device that moved it latest, and the pointer capture and pad rumble kept up to date.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "render/input/device_input.h"

namespace sp::render {

namespace {
constexpr float kReferenceWidth = 1280.0f;  // swipes scale to the screen's width
constexpr float kPainStep = 0.05f;          // rise of the pain flash that shakes the pad
}  // namespace

// Either key of an action is enough. A key bound to two actions gives the bits of both here, while
// action_for() finds only the first.
uint32_t DeviceInput::key_bits() const {
    uint32_t bits = 0;
    for (const ActionDef& def : action_table()) {
        const auto& keys = bindings_.keys_of(def.action);
        for (SDL_Scancode k : keys)
            if (k != SDL_SCANCODE_UNKNOWN && keys_[static_cast<size_t>(k)]) bits |= def.buttons;
    }
    return bits;
}

// Opposite keys cancel to 0. Forward and right together give (1, 1), which is not scaled back to
// length 1 here.
glm::vec2 DeviceInput::key_move() const {
    auto held = [&](Action a) {
        for (SDL_Scancode k : bindings_.keys_of(a))
            if (k != SDL_SCANCODE_UNKNOWN && keys_[static_cast<size_t>(k)]) return 1.0f;
        return 0.0f;
    };
    return {held(Action::MoveRight) - held(Action::MoveLeft),
            held(Action::MoveForward) - held(Action::MoveBack)};
}

uint32_t DeviceInput::pad_bits() const {
    uint32_t bits = 0;
    for (const PadDef& def : pad_table())
        if (pads_.held(def.button)) bits |= def.match_buttons;
    // Triggers are axes with no row in the pad table, so they become buttons here once past
    // kTriggerHeld. The bits are the same as for the left and right mouse buttons.
    if (pads_.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > Gamepads::kTriggerHeld)
        bits |= kFire1 | kFire;
    if (pads_.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > Gamepads::kTriggerHeld)
        bits |= kAim | kAim1;
    return bits;
}

// Only a change to a non-zero value earns a new stamp, so a key held steady does not take the axis
// back from a stick that moved later. Returning to 0 needs no stamp because winner() skips zeros.
// Example: a key votes 1 with stamp 5, then the pad 0.4 with stamp 6, and the pad wins; when the
// pad returns to 0 the key's 1 wins again.
void DeviceInput::vote(InputAxis axis, Device d, float value) {
    Vote& v = votes_[static_cast<size_t>(axis)][d];
    if (value == v.value) return;
    v.value = value;
    if (value != 0.0f) v.stamp = ++stamp_;
}

// Non-zero votes carry different stamps, so there are no ties. With no device moving, the axis is
// 0.
float DeviceInput::winner(InputAxis axis) const {
    const Vote* best = nullptr;
    for (const Vote& v : votes_[static_cast<size_t>(axis)])
        if (v.value != 0.0f && (!best || v.stamp > best->stamp)) best = &v;
    return best ? best->value : 0.0f;
}

// Outside a match the keys and pads vote 0 instead of being skipped; otherwise the values they
// held when the match stopped would stay in force.
void DeviceInput::gather_axes(float dt, const TouchFrame& touch) {
    const bool match = in_match();
    auto move = [&](Device d, glm::vec2 v) {
        vote(InputAxis::Horizontal, d, v.x);
        vote(InputAxis::Vertical, d, v.y);
        vote(InputAxis::JoystickMoveY, d, v.y);
    };
    auto look = [&](Device d, glm::vec2 v) {
        vote(InputAxis::MouseX, d, v.x);
        vote(InputAxis::MouseY, d, v.y);
    };
    move(kKeyboard, match ? key_move() : glm::vec2(0.0f));
    move(kPad, match ? pads_.move() : glm::vec2(0.0f));
    move(kTouch, touch.stick);
    // A stick gives a rate, so it is multiplied by the frame time: at full tilt with a scale of 90
    // and a frame of 1/60 s this adds 1.5. Mouse and touch give distances already covered and take
    // no dt.
    look(kPad, match ? pads_.look() * bindings_.pad_look * dt : glm::vec2(0.0f));
    // With a scale of 0.1, a swipe of 100 pixels gives 10 on a screen 1280 wide and 5 on one 2560
    // wide, the same turn for the same share of the screen. The max keeps a zero width from
    // dividing by zero.
    look(kTouch,
         touch.look * bindings_.touch_look * (kReferenceWidth / std::max(1.0f, screen().x)));
    look(kMouse, mouse_look_ * bindings_.mouse_look);
    vote(InputAxis::Zoom, kMouse, wheel_);
    vote(InputAxis::Fire1, kPad, match ? pads_.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) : 0.0f);
    vote(InputAxis::Aim, kPad, match ? pads_.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT) : 0.0f);
}

void DeviceInput::write(InputFrame& frame, uint32_t buttons, const TouchFrame& touch) const {
    const float drag_scale = bindings_.touch_look * (kReferenceWidth / std::max(1.0f, screen().x));
    for (int b = 0; b < kInputButtonCount; ++b) {
        const std::string_view name = input_button_name(b);
        // Buttons are only ever set to true here; this function does not clear one that the frame
        // already holds.
        if (buttons & (1u << b)) frame.buttons[name] = true;
        const glm::vec2 drag = touch.drags[static_cast<size_t>(b)];
        if (drag != glm::vec2(0.0f)) frame.control_drags[name] += drag * drag_scale;
    }
    for (int a = 0; a < kInputAxisCount; ++a) {
        const auto axis = static_cast<InputAxis>(a);
        frame.axes[input_axis_name(axis)] = winner(axis);
    }
    for (size_t sc = 0; sc < keys_.size(); ++sc) {
        if (!keys_[sc]) continue;
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        if (name && *name) frame.keys[name] = true;  // names match ignoring case
    }
    frame.mouse_buttons[0] = mouse_[0] || touch.fingers > 0;
    frame.mouse_buttons[1] = mouse_[1];
    frame.mouse_buttons[2] = mouse_[2];
    // While any finger is down it supplies the pointer, and the mouse position is ignored.
    frame.pointer = touch.fingers > 0 ? touch.first : pointer_;
    frame.touch_count = touch.fingers;
}

void DeviceInput::poll(InputFrame& frame, float unscaled_dt) {
    const bool match = in_match();
    TouchFrame touch;
    touch_.collect(touch);
    // pressed_ is merged whether or not a match is on, since its bits were checked when they were
    // latched. Held keys and pad buttons count only during a match.
    uint32_t buttons = touch.buttons | pressed_;
    if (match) buttons |= key_bits() | pad_bits();
    constexpr uint8_t kSdlButtons[kMouseButtonCount] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT,
                                                        SDL_BUTTON_MIDDLE};
    // Held mouse buttons are game buttons only while captured. Otherwise the left one reaches the
    // game as a finger through touch_.
    for (size_t i = 0; captured_ && i < mouse_.size(); ++i)
        if (mouse_[i]) buttons |= mouse_button_bits(kSdlButtons[i]);
    gather_axes(unscaled_dt, touch);
    write(frame, buttons, touch);
    // Cleared only after write() has used them, so each press, movement and notch is reported in
    // one frame.
    pressed_ = 0;
    mouse_look_ = glm::vec2(0.0f);
    wheel_ = 0.0f;
    update_capture();
    rumble_on_hurt();
}

void DeviceInput::update_capture() {
    const bool want = focused_ && scheme_ == Scheme::KeyboardMouse && in_match();
    // SDL is called only when the answer changes, not every frame.
    if (want == captured_) return;
    captured_ = want;
    // Once captured, the button's release no longer reaches touch_, so a mouse finger left down
    // would stay down.
    if (want) drop_mouse_finger();
    // Without a window (tests) SDL refuses; the mapping behaves the same either way.
    SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
}

void DeviceInput::rumble_on_hurt() {
    if (!pads_.any_connected()) return;
    const GameObject* flash = engine_.scene().find("PainFlash");
    const Image* image = flash ? flash->get_component<Image>() : nullptr;
    const float pain = image ? image->color.w : 0.0f;
    // Compares with the previous poll: a rise from 0.10 to 0.16 shakes the pads, one from 0.10 to
    // 0.14 does not, nor does a fading flash. A missing flash or image counts as 0.
    if (pain > last_pain_ + kPainStep) pads_.rumble(0.5f, 0.8f, 180);
    last_pain_ = pain;
}

}  // namespace sp::render
