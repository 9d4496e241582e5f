/*
 * Turns changes of the enabled flag, the object's activity and destruction into lifecycle hooks. A
 * component wakes once, is queued for its start, and then gets enable and disable hooks only when
 * its combined state flips. Timed calls and routines go to the scene with this component as their
 * owner. It must be attached to an object first, since scene, name and tag are reached through it.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/log.h"

namespace sp {

Component::~Component() = default;

Transform& Component::transform() const {
    return game_object_->transform();
}
Scene& Component::scene() const {
    return game_object_->scene();
}
const std::string& Component::name() const {
    return game_object_->name();
}
const std::string& Component::tag() const {
    return game_object_->tag();
}
bool Component::compare_tag(std::string_view tag) const {
    return game_object_->compare_tag(tag);
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refresh_enabled_state();
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroying_ && game_object_->active_in_hierarchy();
}

void Component::try_awake() {
    if (awoken_ || destroying_ || !game_object_->active_in_hierarchy()) return;
    Scene& s = scene();
    // While the scene is being built the component is only queued; awoken_ stays false, so a later
    // call can still wake it.
    if (s.building()) {
        s.queue_awake(*this);
        return;
    }
    // Set before the hook, so an awake() that toggles the object's activity cannot run awake() a
    // second time.
    awoken_ = true;
    awake();
    s.pending_start_.push_back(this);
    refresh_enabled_state();
}

void Component::refresh_enabled_state() {
    bool should = awoken_ && enabled_ && !destroying_ && game_object_->active_in_hierarchy();
    if (should == notified_enabled_) return;
    // Recorded before the hook runs: if on_enable() disables the component again, the nested call
    // sees the new state and sends the matching on_disable().
    notified_enabled_ = should;
    if (should && !started_) scene().starts_may_run_ = true;
    if (should && started_) scene().list_phases(*this);
    if (should)
        on_enable();
    else
        on_disable();
}

void Component::invoke(std::string_view name, float delay, std::function<void()> fn) {
    scene().timers().add(this, name, delay, 0.0f, std::move(fn));
}

void Component::invoke_repeating(std::string_view name, float delay, float rate,
                                 std::function<void()> fn) {
    scene().timers().add(this, name, delay, rate, std::move(fn));
}

void Component::cancel_invoke(std::string_view name) {
    scene().timers().cancel(this, name);
}
void Component::cancel_invoke() {
    scene().timers().cancel_all(this);
}
bool Component::is_invoking(std::string_view name) const {
    return scene().timers().pending(this, name);
}
bool Component::is_invoking() const {
    return scene().timers().pending(this);
}

RoutineHandle Component::start_routine(Routine routine) {
    // Tests the object's activity only, so a disabled component on an active object can start
    // routines.
    if (!game_object_->active_in_hierarchy()) {
        log("Routine couldn't be started because the game object '", name(), "' is inactive!");
        return {};
    }
    return scene().routines().start(this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) {
    scene().routines().stop(handle);
}
void Component::stop_all_routines() {
    scene().routines().stop_owner(this);
}

}  // namespace sp
