/*
 * Collects input set by code and hands it over one frame at a time. The setters store values in
 * name tables and a few plain members, and poll copies them into the frame it is given. Taps and
 * both kinds of drag are reset at the end of poll, while the rest stays stored for later polls.
 * The frame should arrive zeroed, since poll adds the drags and writes only those buttons and keys
 * that are down.
 */
#include "engine/input/scripted_input.h"

#include <cmath>

#include "engine/util/log.h"

namespace sp {

void ScriptedInput::poll(InputFrame& frame, float /*unscaled_dt*/) {
    for (const auto& e : axes_)
        frame.axes[e.name] = e.value;
    // Added after the axes loop has assigned its values, so a "Mouse X" axis of 2 and a drag of 3
    // report 5.
    if (drag_ != glm::vec2(0.0f)) {
        frame.axes["Mouse X"] += drag_.x;
        frame.axes["Mouse Y"] += drag_.y;
    }
    for (const auto& e : held_)
        if (e.value) frame.buttons[e.name] = true;
    // Writing only true entries keeps a spent tap from switching off a button that is also held.
    for (const auto& e : taps_)
        if (e.value) frame.buttons[e.name] = true;
    for (const auto& e : keys_)
        if (e.value) frame.keys[e.name] = true;
    for (const auto& e : control_drags_)
        if (e.value != glm::vec2(0.0f)) frame.control_drags[e.name] += e.value;
    frame.mouse_buttons = mouse_;
    frame.pointer = pointer_;
    // Without an override, holding mouse button 1 alone still reports 0 touches.
    frame.touch_count = touch_count_ >= 0 ? touch_count_ : (mouse_[0] ? 1 : 0);

    taps_.fill(false);
    control_drags_.fill(glm::vec2(0.0f));
    drag_ = glm::vec2(0.0f);
}

void ScriptedInput::set_axis(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        log("ScriptedInput::set_axis: '", name, "' given a non-finite value, ignored");
        return;
    }
    axes_[name] = value;
}

void ScriptedInput::hold(std::string_view button) {
    held_[button] = true;
}

void ScriptedInput::release(std::string_view button) {
    // find rather than [] so that releasing an unknown name adds no entry.
    if (bool* h = held_.find(button)) *h = false;
    if (bool* t = taps_.find(button)) *t = false;
}

void ScriptedInput::tap(std::string_view button) {
    taps_[button] = true;
}

void ScriptedInput::set_key(std::string_view key, bool held) {
    keys_[key] = held;
}

void ScriptedInput::set_pointer(glm::vec2 position, bool down) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        log("ScriptedInput::set_pointer: non-finite position, pointer not moved");
    } else {
        pointer_ = position;
    }
    // Applied even when the position was rejected, so a bad position can still lift the touch.
    mouse_[0] = down;
}

void ScriptedInput::set_mouse_button(int button, bool held) {
    if (button < 0 || button >= kMouseButtonCount) {
        log("ScriptedInput::set_mouse_button: no mouse button ", button);
        return;
    }
    mouse_[button] = held;
}

void ScriptedInput::drag(glm::vec2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        log("ScriptedInput::drag: non-finite delta, ignored");
        return;
    }
    drag_ += delta;
}

void ScriptedInput::drag_control(std::string_view control, glm::vec2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        log("ScriptedInput::drag_control: non-finite delta, ignored");
        return;
    }
    control_drags_[control] += delta;
}

// The tables keep their room, so that the names used next allocate nothing.
void ScriptedInput::clear() {
    axes_.clear();
    held_.clear();
    taps_.clear();
    keys_.clear();
    control_drags_.clear();
    mouse_ = {};
    pointer_ = glm::vec2(0.0f);
    drag_ = glm::vec2(0.0f);
    touch_count_ = -1;
}

}  // namespace sp
