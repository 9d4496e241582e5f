#pragma once
// Code attached to an Animator state, told when the state is entered, updated and left.
namespace sp {

class Animator;

class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    virtual void on_state_enter(Animator& /*animator*/) {}
    // Each late_update while the state is current.
    virtual void on_state_update(Animator& /*animator*/) {}
    virtual void on_state_exit(Animator& /*animator*/) {}
};

}  // namespace sp
