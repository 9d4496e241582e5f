/*
 * Runs a state machine whose transitions are driven by triggers and by states reaching their end.
 * An advance enters the default state if there is none, fires at most one trigger transition,
 * moves the state time, runs the update behaviours and then looks for an exit transition.
 * Behaviours may ask for another state from inside a callback; enter then stores the request in
 * pending_, and it is carried out after the callbacks return. Mistakes in names are logged once
 * per key through warn_once.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/animation_state.h"
#include "engine/core/engine.h"
#include "engine/util/mathf.h"

namespace sp {

namespace {

// The number of switches one enter call may make. Without a limit, two states whose behaviours
// play each other on entry would loop forever.
constexpr int kMaxHops = 16;

const char* type_name(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Integer:
            return "integer";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// --- parameters ---

void Animator::add_bool(std::string name, bool value) {
    add_parameter(std::move(name), AnimatorParameterType::Bool);
    // back() is the new parameter because add_parameter appends it. added_b keeps the starting
    // value for rewind.
    params_.back().b = params_.back().added_b = value;
}

void Animator::add_float(std::string name, float value) {
    add_parameter(std::move(name), AnimatorParameterType::Float);
    params_.back().f = params_.back().added_f = value;
}

void Animator::add_integer(std::string name, int value) {
    add_parameter(std::move(name), AnimatorParameterType::Integer);
    params_.back().i = params_.back().added_i = value;
}

void Animator::add_trigger(std::string name) {
    add_parameter(std::move(name), AnimatorParameterType::Trigger);
}

bool Animator::has_parameter(std::string_view name) const {
    return std::any_of(params_.begin(), params_.end(),
                       [&](const Parameter& p) { return p.name == name; });
}

void Animator::set_bool(std::string_view name, bool value) {
    if (Parameter* p = param(name, AnimatorParameterType::Bool, "set_bool")) p->b = value;
}

bool Animator::get_bool(std::string_view name) const {
    // A trigger can be read as a bool. It is looked for first because param would treat the other
    // type as a mistake and log it.
    for (const Parameter& p : params_)
        if (p.name == name && p.type == AnimatorParameterType::Trigger) return p.b;
    const Parameter* p = param(name, AnimatorParameterType::Bool, "get_bool");
    return p && p->b;
}

void Animator::set_float(std::string_view name, float value) {
    Parameter* p = param(name, AnimatorParameterType::Float, "set_float");
    if (!p) return;
    p->f = value;
    // The jump ends any damped motion, so a later damped set_float starts from rest.
    p->velocity = 0.0f;
}

// Moves the value towards the target, with the velocity carried over in the parameter between
// calls. A NaN or infinite target is dropped, as it would spoil both the value and the velocity.
void Animator::set_float(std::string_view name, float value, float damp_time, float delta_time) {
    Parameter* p = param(name, AnimatorParameterType::Float, "set_float");
    if (!p || !std::isfinite(value)) return;
    p->f = smooth_damp(p->f, value, p->velocity, damp_time, delta_time);
}

float Animator::get_float(std::string_view name) const {
    const Parameter* p = param(name, AnimatorParameterType::Float, "get_float");
    return p ? p->f : 0.0f;
}

void Animator::set_integer(std::string_view name, int value) {
    if (Parameter* p = param(name, AnimatorParameterType::Integer, "set_integer")) p->i = value;
}

int Animator::get_integer(std::string_view name) const {
    const Parameter* p = param(name, AnimatorParameterType::Integer, "get_integer");
    return p ? p->i : 0;
}

// The trigger stays set over later advances until a transition consumes it or reset_trigger clears
// it.
void Animator::set_trigger(std::string_view name) {
    if (Parameter* p = param(name, AnimatorParameterType::Trigger, "set_trigger")) p->b = true;
}

void Animator::reset_trigger(std::string_view name) {
    if (Parameter* p = param(name, AnimatorParameterType::Trigger, "reset_trigger")) p->b = false;
}

void Animator::add_parameter(std::string name, AnimatorParameterType type) {
    auto it = std::find_if(params_.begin(), params_.end(),
                           [&](const Parameter& p) { return p.name == name; });
    if (it != params_.end()) params_.erase(it);  // redeclaring replaces
    params_.push_back(Parameter{.name = std::move(name), .type = type});
}

Animator::Parameter* Animator::param(std::string_view name, AnimatorParameterType type,
                                     std::string_view action) {
    const auto& self = *this;
    return const_cast<Parameter*>(self.param(name, type, action));
}

const Animator::Parameter* Animator::param(std::string_view name, AnimatorParameterType type,
                                           std::string_view action) const {
    for (const Parameter& p : params_) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        warn_once(concat("type:", name),
                  concat("Animator '", game_object().name(), "': ", action, " on parameter '", name,
                         "', which is a ", type_name(p.type)));
        return nullptr;
    }
    warn_once(concat("param:", name), concat("Animator '", game_object().name(), "': ", action,
                                             " of unknown parameter '", name, "'"));
    return nullptr;
}

// --- states and transitions ---

void Animator::add_state(std::string name, float length, bool loop) {
    if (!(length >= 0.0f) || !std::isfinite(length)) {
        log("Animator '", game_object().name(), "': state '", name, "' has bad length ", length,
            ", using 0");
        length = 0.0f;
    }
    // A state that exists is updated in place, so its behaviours stay and current_ or pending_ may
    // go on pointing at it.
    State* s = find_state(name);
    if (!s) {
        states_.push_back(std::make_unique<State>());
        s = states_.back().get();
        s->name = std::move(name);
    }
    s->length = length;
    s->loop = loop;
}

bool Animator::has_state(std::string_view name) const {
    return find_state(name) != nullptr;
}

void Animator::add_transition(std::string trigger, std::string to) {
    transitions_.push_back(Transition{{}, std::move(trigger), std::move(to)});
}

void Animator::add_transition(std::string from, std::string trigger, std::string to) {
    transitions_.push_back(Transition{std::move(from), std::move(trigger), std::move(to)});
}

void Animator::add_exit_transition(std::string from, std::string to) {
    // An empty trigger marks an exit transition, which fire_trigger_transition skips.
    transitions_.push_back(Transition{std::move(from), {}, std::move(to)});
}

bool Animator::play(std::string_view state, float normalized_time) {
    State* s = find_state(state);
    if (!s) {
        warn_once(concat("state:", state), concat("Animator '", game_object().name(),
                                                  "': play of unknown state '", state, "'"));
        return false;
    }
    // During a callback enter queues the switch, and the result is still true. Playing the current
    // state enters it again, exit and enter hooks included.
    enter(*s, std::isfinite(normalized_time) ? normalized_time : 0.0f);
    return true;
}

const std::string& Animator::current_state_name() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

bool Animator::is_in_state(std::string_view name) const {
    return current_ && current_->name == name;
}

float Animator::normalized_time() const {
    if (!current_) return 0.0f;
    // With no length to divide by, a loop reads as at its start and a one-shot as finished.
    if (!(current_->length > 0.0f)) return current_->loop ? 0.0f : 1.0f;
    // state_time_ is not wrapped for loops, so this counts rounds: 5 s into a 2 s loop gives 2.5.
    return state_time_ / current_->length;
}

void Animator::advance(float dt) {
    ensure_entered();
    if (!current_) return;
    // Comes before the time moves, so a state entered here already receives this dt.
    fire_trigger_transition();
    if (!current_) return;
    // A negative, NaN or infinite speed holds the time still.
    float rate = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
    state_time_ += dt * rate;
    State* s = current_;
    ++in_callbacks_;
    for (size_t i = 0; i < s->behaviours.size(); ++i)
        s->behaviours[i]->on_state_update(*this);
    --in_callbacks_;
    // A switch asked for by an update behaviour wins over the exit transition, and the new state
    // gets its first dt on the next advance.
    if (State* next = std::exchange(pending_, nullptr)) {
        enter(*next, pending_time_);
        return;
    }
    fire_exit_transition();
}

void Animator::start() {
    ensure_entered();
}

void Animator::rewind() {
    for (Parameter& p : params_) {
        p.b = p.added_b;
        p.f = p.added_f;
        p.i = p.added_i;
        p.velocity = 0.0f;
    }
    // Drops the state without running exit hooks; the next advance enters the default state again
    // through ensure_entered.
    current_ = nullptr;
    pending_ = nullptr;
    state_time_ = 0.0f;
    pending_time_ = 0.0f;
}

void Animator::late_update() {
    advance(time().delta_time());
}

Animator::State* Animator::find_state(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

void Animator::warn_once(std::string_view key, std::string_view line) const {
    if (warned_.contains(key)) return;
    warned_.emplace(key);
    log(line);
}

void Animator::ensure_entered() {
    if (current_ || states_.empty()) return;
    State* first = states_.front().get();
    if (!default_state.empty() && !(first = find_state(default_state))) {
        warn_once("default", concat("Animator '", game_object().name(),
                                    "': unknown default state '", default_state, "'"));
        first = states_.front().get();
    }
    enter(*first, 0.0f);
}

bool Animator::fire_trigger_transition() {
    // Any-state transitions first, then the current state's own.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < transitions_.size(); ++i) {
            const Transition& t = transitions_[i];
            // Skips exit transitions, and takes those with an empty from in pass 0 and the rest in
            // pass 1. Within a pass the order of adding decides.
            if (t.trigger.empty() || t.from.empty() != (pass == 0)) continue;
            if (pass == 1 && t.from != current_->name) continue;
            if (try_transition(t)) return true;
        }
    return false;
}

bool Animator::try_transition(const Transition& t) {
    Parameter* p = param(t.trigger, AnimatorParameterType::Trigger, "transition");
    if (!p || !p->b) return false;
    State* target = find_state(t.to);
    if (!target) {
        warn_once(concat("to:", t.to), concat("Animator '", game_object().name(),
                                              "': transition to unknown state '", t.to, "'"));
        // The trigger stays set here, so another transition on it can still fire.
        return false;
    }
    p->b = false;  // consumed before entry, so an enter behaviour may set it again
    enter(*target, 0.0f);
    return true;
}

void Animator::fire_exit_transition() {
    State& s = *current_;
    // The slack lets a 1.5 s state leave from 1.49985 s on, so a rounding error does not cost
    // another frame. A one-shot of length 0 can leave on its first advance.
    if (s.loop || state_time_ < s.length - end_slack(s.length)) return;
    for (const Transition& t : transitions_) {
        if (!t.trigger.empty() || t.from != s.name) continue;
        if (State* target = find_state(t.to)) {
            enter(*target, 0.0f);
            return;
        }
        warn_once(concat("to:", t.to), concat("Animator '", game_object().name(),
                                              "': exit transition to unknown state '", t.to, "'"));
    }
    state_time_ = s.length;  // holds at the end
}

void Animator::enter(State& state, float normalized_time) {
    if (in_callbacks_ > 0) {  // a behaviour asked: switch once the callbacks are done
        // There is one slot: when several callbacks ask, the last request replaces the earlier
        // ones.
        pending_ = &state;
        pending_time_ = normalized_time;
        return;
    }
    State* next = &state;
    for (int hops = 0; next; ++hops) {
        if (hops == kMaxHops) {
            warn_once("hops", concat("Animator '", game_object().name(),
                                     "': state behaviours keep switching states; stopped at '",
                                     current_->name, "'"));
            pending_ = nullptr;
            break;
        }
        // The first switch uses the caller's time, later ones the time stored with the request. If
        // entering A asks for B at 0.5, hop 0 enters A and hop 1 enters B halfway through.
        switch_to(*next, hops == 0 ? normalized_time : pending_time_);
        next = std::exchange(pending_, nullptr);
    }
}

void Animator::switch_to(State& state, float normalized_time) {
    State* old = current_;
    // Switch first, so the old state's exit hooks already see the new state.
    current_ = &state;
    // Set before the hooks run, so they read the new state's time; 0.5 in a 4 s state starts at 2
    // s.
    state_time_ = normalized_time * state.length;
    // While this is above 0, a play from a hook is queued by enter and does not start a switch
    // inside this one.
    ++in_callbacks_;
    if (old)
        for (size_t i = 0; i < old->behaviours.size(); ++i)
            old->behaviours[i]->on_state_exit(*this);
    for (size_t i = 0; i < state.behaviours.size(); ++i)
        state.behaviours[i]->on_state_enter(*this);
    --in_callbacks_;
}

}  // namespace sp
