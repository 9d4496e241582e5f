/*
 * Holds toggles in joining order and enforces the one-on rule together with Toggle::apply(). A
 * toggle turning on calls notify_toggle_on(), which calls apply(false) on the others; switching
 * off never calls back here, so the exchange ends.
 */
#include "engine/ui/toggle_group.h"

#include "engine/ui/toggle.h"

namespace sp {

void ToggleGroup::add(Toggle& toggle) {
    for (const Ref<Toggle>& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(toggle);
}

// Also drops entries whose toggle is already gone.
void ToggleGroup::remove(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->is_active_and_enabled()) out.push_back(t.get());
    return out;
}

bool ToggleGroup::any_toggles_on() const {
    for (Toggle* t : members())
        if (t->is_on()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::active_toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : members())
        if (t->is_on()) out.push_back(t);
    return out;
}

void ToggleGroup::notify_toggle_on(const Toggle& toggle, bool notify) {
    // Refs, because a listener may destroy toggles while we go.
    std::vector<Ref<Toggle>> others;
    for (Toggle* t : members())
        if (t != &toggle && t->is_on()) others.emplace_back(t);
    for (const Ref<Toggle>& t : others)
        if (t) t->apply(false, notify);
}

// Switching off is allowed for the duration, as otherwise the last toggle on would refuse. It
// works on a copy of the whole list, so inactive toggles, which members() leaves out, are switched
// off too.
void ToggleGroup::set_all_toggles_off(bool notify) {
    Ref<ToggleGroup> self(this);  // a listener may destroy the group
    bool allow = allow_switch_off;
    allow_switch_off = true;
    std::vector<Ref<Toggle>> all(toggles_);
    for (const Ref<Toggle>& t : all)
        if (t && self) t->apply(false, notify);
    if (self) allow_switch_off = allow;
}

// With none on, the first member to have joined is turned on; with several on, the first of those
// stays. If A is off and B and C are on, C goes off.
void ToggleGroup::ensure_valid_state() {
    std::vector<Toggle*> all = members();
    std::vector<Toggle*> on = active_toggles();
    if (on.empty() && !allow_switch_off && !all.empty()) {
        all.front()->apply(true, true);
    } else if (on.size() > 1) {
        notify_toggle_on(*on.front(), true);
    }
}

void ToggleGroup::start() {
    ensure_valid_state();
}
// The rules do not apply while the group is disabled, so its toggles may have reached any mix of
// states by now.
void ToggleGroup::on_enable() {
    ensure_valid_state();
}

}  // namespace sp
