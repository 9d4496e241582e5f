#pragma once
// A small animation state machine: named parameters, states with a length, trigger
// transitions and exit transitions, and behaviours told about state entry and exit.
// It advances in late_update by scaled time x speed.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/state_behaviour.h"
#include "engine/core/component.h"

namespace sp {

enum class AnimatorParameterType { Bool, Float, Integer, Trigger };

class Animator : public Component {
  public:
    float speed = 1.0f;         // negative counts as 0
    std::string default_state;  // empty: the first state added

    // Parameters are declared up front; setting an undeclared one creates nothing.
    void add_bool(std::string name, bool value = false);
    void add_float(std::string name, float value = 0.0f);
    void add_integer(std::string name, int value = 0);
    void add_trigger(std::string name);
    bool has_parameter(std::string_view name) const;

    // Unknown names or a parameter of another kind log once; getters then give 0 / false.
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;  // a trigger reads as whether it is set
    void set_float(std::string_view name, float value);
    // Moves toward value, reaching it in about damp_time seconds (velocity kept per parameter).
    void set_float(std::string_view name, float value, float damp_time, float delta_time);
    float get_float(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    // A set trigger stays set until a transition consumes it or it is reset.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);

    // A state of `length` seconds at speed 1. Adding a name that exists updates it.
    void add_state(std::string name, float length, bool loop = false);
    bool has_state(std::string_view name) const;
    // The behaviour lives as long as the animator; on an unknown state it is never called.
    template <class T, class... Args>
    T& add_behaviour(std::string_view state, Args&&... args);

    // From any state / from `from`: when `trigger` is set, consume it and go to `to`.
    // Any-state transitions are tried first, then the current state's, in the order added.
    void add_transition(std::string trigger, std::string to);
    void add_transition(std::string from, std::string trigger, std::string to);
    // When the non-looping state `from` reaches its end, go to `to`.
    void add_exit_transition(std::string from, std::string to);

    // Enters the state (again, if it is current) at the given normalised time. Called from a
    // state behaviour, the switch happens right after the current callbacks.
    bool play(std::string_view state, float normalized_time = 0.0f);
    // Back to how it was built: parameters at the values they were added with (triggers
    // cleared), no state until the default one is entered on the next step (no exit calls).
    void rewind();
    // Empty until the first state is entered (on start, or by play).
    const std::string& current_state_name() const;
    bool is_in_state(std::string_view name) const;
    // Seconds in the current state / that over its length. A looping state counts up past 1;
    // a finished non-looping state holds at 1.
    float state_time() const { return state_time_; }
    float normalized_time() const;

    // Runs transitions and advances by dt seconds of scaled time (late_update does this).
    void advance(float dt);

  protected:
    void start() override;
    void late_update() override;

  private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        bool b = false;
        float f = 0.0f;
        int i = 0;
        float velocity = 0.0f;  // of damped set_float
        bool added_b = false;   // the values it was added with
        float added_f = 0.0f;
        int added_i = 0;
    };
    struct State {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    };
    struct Transition {
        std::string from;     // empty: any state
        std::string trigger;  // empty: exit transition
        std::string to;
    };

    void add_parameter(std::string name, AnimatorParameterType type);
    Parameter* param(std::string_view name, AnimatorParameterType type, std::string_view action);
    const Parameter* param(std::string_view name, AnimatorParameterType type,
                           std::string_view action) const;
    State* find_state(std::string_view name) const;
    void warn_once(std::string_view key, std::string_view line) const;
    void ensure_entered();
    bool fire_trigger_transition();
    bool try_transition(const Transition& t);
    void fire_exit_transition();
    void enter(State& state, float normalized_time);
    void switch_to(State& state, float normalized_time);

    std::vector<Parameter> params_;
    std::vector<std::unique_ptr<State>> states_;
    std::vector<Transition> transitions_;
    std::vector<std::unique_ptr<StateBehaviour>> orphans_;  // added to unknown states
    State* current_ = nullptr;
    float state_time_ = 0.0f;
    // A switch asked for from inside a behaviour waits until the callbacks are done, so every
    // behaviour of a state hears both its entry and its exit.
    int in_callbacks_ = 0;
    State* pending_ = nullptr;
    float pending_time_ = 0.0f;
    mutable std::set<std::string, std::less<>> warned_;
};

template <class T, class... Args>
T& Animator::add_behaviour(std::string_view state, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    if (State* s = find_state(state)) {
        s->behaviours.push_back(std::move(owned));
    } else {
        warn_once(std::string("behaviour:").append(state),
                  std::string("Animator: behaviour added to unknown state '").append(state) + "'");
        orphans_.push_back(std::move(owned));
    }
    return ref;
}

}  // namespace sp
