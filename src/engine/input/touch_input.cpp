/*
 * Turns a backend's raw report into edges, smoothed axes and pointer state. begin_frame must run
 * before the frame's queries: it zeroes the frame, polls the backend into it and shifts each held
 * state from now to before, so the edge queries only compare those two flags. Axes take the raw
 * value, then shared drags, then the enabled check, then smoothing. Control flags sit in a table
 * of their own, consulted both while a frame is built and when a button is read.
 */
#include "engine/input/touch_input.h"

#include <cmath>

#include "engine/util/log.h"
#include "engine/util/mathf.h"

namespace sp {

namespace {
bool is_look_axis(std::string_view name) {
    return InputTable<float>::same_name(name, "Mouse X") ||
           InputTable<float>::same_name(name, "Mouse Y");
}
}  // namespace

void InputFrame::zero() {
    axes.fill(0.0f);
    buttons.fill(false);
    control_drags.fill(glm::vec2(0.0f));
    keys.fill(false);
    mouse_buttons.fill(false);
    // The pointer keeps its place: a backend that reports nothing leaves it where it was.
    touch_count = 0;
}

void TouchInput::begin_frame(float unscaled_dt) {
    // Smoothed axes carry over between frames, so damage from a bad step would outlast this one.
    if (!std::isfinite(unscaled_dt) || unscaled_dt < 0.0f) {
        log("TouchInput::begin_frame: bad frame time ", unscaled_dt, ", using 0");
        unscaled_dt = 0.0f;
    }
    frame_.zero();
    // Without a backend the zeroed frame stands, and whatever was held reads as released.
    if (backend_) backend_->poll(frame_, unscaled_dt);

    update_held(buttons_, frame_.buttons, true);
    update_held(keys_, frame_.keys, false);
    for (int i = 0; i < kMouseButtonCount; ++i) {
        mouse_[i].before = mouse_[i].now;
        mouse_[i].now = frame_.mouse_buttons[i];
    }
    update_axes(unscaled_dt);
    pointer_ = frame_.pointer;
    touch_count_ = frame_.touch_count < 0 ? 0 : frame_.touch_count;
}

void TouchInput::update_held(InputTable<Held>& states, const InputTable<bool>& held,
                             bool controls) {
    // Ageing every known name first means one missing from this frame falls to released. A button
    // held for two frames goes through now/before as 1/0, 1/1, then 0/1, which gives one down and
    // one up edge.
    for (auto& e : states) {
        e.value.before = e.value.now;
        e.value.now = false;
    }
    for (const auto& e : held) {
        if (!e.value) continue;
        // Releasing a disabled control now makes re-enabling it a fresh press.
        if (controls && !control_enabled(e.name)) continue;
        states[e.name].now = true;
    }
}

glm::vec2 TouchInput::shared_drag() const {
    glm::vec2 sum(0.0f);
    for (const auto& e : frame_.control_drags) {
        const Control* c = controls_.find(e.name);
        if (c && c->share && c->enabled) sum += e.value;
    }
    return sum;
}

void TouchInput::update_axes(float dt) {
    // Cleared first so that an axis skipped below as non-finite, or no longer reported, reads 0
    // and not last frame's value.
    for (auto& e : axes_)
        e.value.raw = 0.0f;
    for (const auto& e : frame_.axes) {
        if (!std::isfinite(e.value)) {
            log("TouchInput: axis '", e.name, "' is not finite, reading 0");
            continue;
        }
        axes_[e.name].raw = e.value;
    }
    // Shared drags join before the enabled check, so disabling "Mouse X" silences them as well.
    glm::vec2 drag = shared_drag();
    if (drag != glm::vec2(0.0f)) {
        axes_["Mouse X"].raw += drag.x;
        axes_["Mouse Y"].raw += drag.y;
    }
    for (auto& e : axes_) {
        Axis& a = e.value;
        if (!control_enabled(e.name)) a.raw = 0.0f;
        a.smoothed = is_look_axis(e.name) ? a.raw : smooth(a.smoothed, a.raw, dt);
    }
}

float TouchInput::smooth(float current, float raw, float dt) {
    // With current 0.5, raw -1 and dt 0.1, current snaps to 0 and then moves 3 * 0.1, ending at
    // -0.3.
    if (raw != 0.0f && current != 0.0f && sign(raw) != sign(current)) current = 0.0f;
    bool outward = std::abs(raw) > std::abs(current);
    return move_towards(current, raw, (outward ? kAxisSensitivity : kAxisGravity) * dt);
}

float TouchInput::get_axis(std::string_view name) const {
    const Axis* a = axes_.find(name);
    return a ? a->smoothed : 0.0f;
}

float TouchInput::get_axis_raw(std::string_view name) const {
    const Axis* a = axes_.find(name);
    return a ? a->raw : 0.0f;
}

bool TouchInput::get_button(std::string_view name) const {
    const Held* h = buttons_.find(name);
    // Checked again on reading because a control may be disabled after begin_frame has stored it
    // as held.
    return h && h->now && control_enabled(name);
}

bool TouchInput::get_button_down(std::string_view name) const {
    const Held* h = buttons_.find(name);
    return h && h->now && !h->before && control_enabled(name);
}

bool TouchInput::get_button_up(std::string_view name) const {
    const Held* h = buttons_.find(name);
    // Disabling a held button makes update_held drop it, which looks like a release; the enabled
    // check hides that edge.
    return h && !h->now && h->before && control_enabled(name);
}

bool TouchInput::get_key(std::string_view key) const {
    const Held* h = keys_.find(key);
    return h && h->now;
}

bool TouchInput::get_key_down(std::string_view key) const {
    const Held* h = keys_.find(key);
    return h && h->now && !h->before;
}

bool TouchInput::get_key_up(std::string_view key) const {
    const Held* h = keys_.find(key);
    return h && !h->now && h->before;
}

bool TouchInput::get_mouse_button(int button) const {
    return button >= 0 && button < kMouseButtonCount && mouse_[button].now;
}

bool TouchInput::get_mouse_button_down(int button) const {
    // get_mouse_button checks the range first, so a bad index never reaches the array.
    return get_mouse_button(button) && !mouse_[button].before;
}

bool TouchInput::get_mouse_button_up(int button) const {
    return button >= 0 && button < kMouseButtonCount && !mouse_[button].now &&
           mouse_[button].before;
}

void TouchInput::set_control_enabled(std::string_view control, bool on) {
    controls_[control].enabled = on;
    // A hidden stick comes back from rest rather than from where it was.
    if (Axis* a = axes_.find(control); a && !on) *a = Axis{};
}

bool TouchInput::control_enabled(std::string_view control) const {
    const Control* c = controls_.find(control);
    // A control nobody has configured counts as enabled, while touch_share reads it as not
    // sharing.
    return !c || c->enabled;
}

void TouchInput::set_touch_share(std::string_view control, bool share) {
    controls_[control].share = share;
}

bool TouchInput::touch_share(std::string_view control) const {
    const Control* c = controls_.find(control);
    return c && c->share;
}

void TouchInput::reset() {
    // The click listener is kept too. With the history gone, a button still held at the next
    // begin_frame reports a fresh press.
    frame_ = InputFrame{};
    buttons_.clear();
    keys_.clear();
    axes_.clear();
    controls_.clear();
    mouse_ = {};
    pointer_ = glm::vec2(0.0f);
    touch_count_ = 0;
}

}  // namespace sp
