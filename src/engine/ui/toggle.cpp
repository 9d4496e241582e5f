/*
 * Every state change goes through apply(), which asks the group whether switching off is allowed,
 * updates the state and graphic, lets the group turn the others off, and only then calls this
 * toggle's own listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace sp {

bool Toggle::group_rules_apply() const {
    const ToggleGroup* g = group_.get();
    return g && g->is_active_and_enabled() && is_active_and_enabled();
}

void Toggle::apply(bool on, bool notify) {
    bool was = is_on_;
    if (on == was) return;
    if (!on && group_rules_apply() && !group_->allow_switch_off) {
        // The last toggle on stays on.
        bool another_on = false;
        for (Toggle* t : group_->members())
            another_on = another_on || (t != this && t->is_on_);
        if (!another_on) return;
    }
    // Set before the group is told: the others are switched off through apply() too, and would
    // refuse if they did not find this one already on.
    is_on_ = on;
    show_graphic();
    Ref<Toggle> self(this);
    if (on && group_rules_apply()) group_->notify_toggle_on(*this, notify);
    // A listener of another toggle may have destroyed this one.
    if (self && notify) on_value_changed.invoke(is_on_);
}

void Toggle::set_is_on(bool on) {
    apply(on, true);
}
void Toggle::set_is_on_without_notify(bool on) {
    apply(on, false);
}

void Toggle::set_group(ToggleGroup* group) {
    // Leaving first means that joining the same group again moves the toggle to the end of its
    // order.
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    if (!group) return;
    group->add(*this);
    // Only the others notify here; this toggle's own state has not changed.
    if (is_on_ && group_rules_apply()) group->notify_toggle_on(*this, true);
}

void Toggle::show_graphic() {
    if (Image* g = graphic.get()) g->set_enabled(is_on_);
}

void Toggle::on_tap(glm::vec2 /*screen_point*/) {
    set_is_on(!is_on_);
}

void Toggle::on_enable() {
    show_graphic();
}

void Toggle::on_destroy() {
    if (ToggleGroup* g = group_.get()) g->remove(*this);
}

}  // namespace sp
