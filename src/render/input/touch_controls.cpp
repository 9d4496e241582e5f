/*
 * Turns finger events into one TouchFrame per poll. A finger gets its role in down from what lies
 * under it: a hold widget, a tapped widget, the stick, the look or nothing. It keeps that role
 * until it lifts, and move and up act by it. Between polls look_, drags_ and pressed_ gather
 * motion and presses, which collect hands out and clears; the stick and the held bits are read
 * from the fingers still down.
 */
#include "render/input/touch_controls.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_pick.h"

namespace sp::render {

namespace {

// Sliders follow the finger; everything else acts when the finger lifts, as buttons do.
bool follows_finger(const Selectable& s) {
    return dynamic_cast<const Slider*>(&s) || dynamic_cast<const Scrollbar*>(&s);
}

// Pixels per canvas unit, taken as 1 without a canvas or a positive scale because callers divide
// by it: 60 pixels at scale 2 become 30 units.
float scale_of(const RectTransform& rt) {
    const Canvas* c = rt.canvas();
    const float s = c ? c->scale_factor() : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

RectTransform* joystick_base(const Scene& scene) {
    GameObject* go = scene.find("Joystick");
    return go && go->active_in_hierarchy() ? go->get_component<RectTransform>() : nullptr;
}

}  // namespace

TouchControls::Finger* TouchControls::find(int64_t id) {
    // Free slots are skipped because a cleared one has id 0, which would otherwise match a finger
    // with that id.
    for (Finger& f : fingers_)
        if (f.role != Role::Free && f.id == id) return &f;
    return nullptr;
}

bool TouchControls::any_down() const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const Finger& f) { return f.role != Role::Free; });
}

void TouchControls::down(const Scene& scene, int64_t id, glm::vec2 px, glm::vec2 screen,
                         bool game) {
    // A second down for a tracked finger counts as motion, so one id never fills two slots.
    if (find(id)) return move(scene, id, px);
    auto free = std::find_if(fingers_.begin(), fingers_.end(),
                             [](const Finger& f) { return f.role == Role::Free; });
    if (free == fingers_.end()) return;  // an eleventh finger is ignored
    Finger& f = *free;
    f = Finger{};
    f.id = id;
    f.role = Role::Ignored;
    f.at = f.origin = px;
    const bool stick_taken = std::any_of(fingers_.begin(), fingers_.end(),
                                         [](const Finger& g) { return g.role == Role::Stick; });
    if (Selectable* w = ui_pick(scene, px)) {
        f.bits = widget_button_bits(w->game_object().name());
        if (f.bits) {
            f.role = Role::Hold;
            // Latched as well as held, so a finger that lifts before the next collect still
            // reports its press.
            pressed_ |= f.bits;
        } else {
            f.role = Role::Tap;
            f.widget = w;
            if (follows_finger(*w)) w->tap(px);
        }
        return;
    }
    RectTransform* base = joystick_base(scene);
    const bool on_base = base && base->contains(px);
    // In a match on a screen 1920 pixels wide, a finger at x 900 takes the stick; one at 1000 off
    // the base, or a second one on the left, turns the look. Outside a match the stick starts from
    // its base alone.
    if (!stick_taken && (on_base || (game && px.x < screen.x * 0.5f))) {
        f.role = Role::Stick;
        start_stick(scene, f, screen);
    } else if (game) {
        f.role = Role::Look;
    }
}

void TouchControls::move(const Scene&, int64_t id, glm::vec2 px) {
    Finger* f = find(id);
    if (!f) return;
    const glm::vec2 delta = px - f->at;
    f->at = px;
    switch (f->role) {
        case Role::Stick:
            place_stick(px - f->origin);
            break;
        case Role::Look:
            look_ += delta;
            break;
        case Role::Hold:
            for (int b = 0; b < kInputButtonCount; ++b)
                if (f->bits & (1u << b)) drags_[static_cast<size_t>(b)] += delta;
            break;
        case Role::Tap:
            if (Selectable* w = f->widget.get(); w && follows_finger(*w)) w->tap(px);
            break;
        default:
            break;
    }
}

void TouchControls::up(const Scene& scene, int64_t id, glm::vec2 px) {
    Finger* f = find(id);
    if (!f) return;
    // The last stretch of motion is counted before the slot is cleared. Sliders get their final
    // position here, so the tap below leaves them out.
    move(scene, id, px);
    if (f->role == Role::Tap) {
        Selectable* w = f->widget.get();
        if (w && !follows_finger(*w) && ui_pick(scene, px) == w) w->tap(px);
    }
    if (f->role == Role::Stick) end_stick();
    *f = Finger{};
}

void TouchControls::cancel(int64_t id) {
    Finger* f = find(id);
    if (!f) return;
    if (f->role == Role::Stick) end_stick();
    *f = Finger{};
}

void TouchControls::release_all() {
    // The stick goes home while the roles still tell that it was out. Unlike cancel, this also
    // drops latched presses and gathered motion.
    for (Finger& f : fingers_)
        if (f.role == Role::Stick) end_stick();
    fingers_.fill(Finger{});
    pressed_ = 0;
    look_ = glm::vec2(0.0f);
    drags_.fill(glm::vec2(0.0f));
}

void TouchControls::start_stick(const Scene& scene, Finger& f, glm::vec2 screen) {
    RectTransform* base = joystick_base(scene);
    base_ = Ref<RectTransform>(base);
    knob_ = Ref<RectTransform>();
    // Without a usable base the radius is 12% of the screen height, 129.6 pixels at 1080; a base
    // wider than 16 pixels gives half its own width instead.
    stick_radius_ = std::max(8.0f, screen.y * 0.12f);
    if (!base) return;
    if (Transform* k = base->transform().find("Knob"))
        knob_ = Ref<RectTransform>(k->game_object().get_component<RectTransform>());
    const UiRect r = base->world_rect();
    if (r.size.x > 16.0f) stick_radius_ = r.size.x * 0.5f;
    // The stick floats: its base comes to where the thumb landed.
    base_home_ = base->anchored_position;
    base->anchored_position += (f.origin - r.center()) / scale_of(*base);
}

void TouchControls::place_stick(glm::vec2 offset) {
    RectTransform* knob = knob_.get();
    if (!knob) return;
    const float len = glm::length(offset);
    // Keeps the knob on the rim: (300, 0) with radius 100 becomes (100, 0).
    if (len > stick_radius_) offset *= stick_radius_ / len;
    knob->anchored_position = offset / scale_of(*knob);
}

void TouchControls::end_stick() {
    if (RectTransform* base = base_.get()) base->anchored_position = base_home_;
    if (RectTransform* knob = knob_.get()) knob->anchored_position = glm::vec2(0.0f);
    base_ = Ref<RectTransform>();
    knob_ = Ref<RectTransform>();
}

void TouchControls::collect(TouchFrame& out) {
    out = TouchFrame{};
    out.buttons = pressed_;
    pressed_ = 0;
    bool first = true;
    for (const Finger& f : fingers_) {
        if (f.role == Role::Free) continue;
        ++out.fingers;
        if (first) out.first = f.at;
        first = false;
        if (f.role == Role::Hold) out.buttons |= f.bits;
        if (f.role == Role::Stick) {
            // Works from the finger and not the knob, so the stick answers even when the HUD has
            // no joystick: 60 pixels at radius 120 give 0.5, and longer pulls stop at length 1.
            glm::vec2 v = (f.at - f.origin) / stick_radius_;
            if (glm::length(v) > 1.0f) v = glm::normalize(v);
            out.stick = v;
            out.stick_held = true;
        }
    }
    out.look = look_;
    out.drags = drags_;
    look_ = glm::vec2(0.0f);
    drags_.fill(glm::vec2(0.0f));
}

}  // namespace sp::render
