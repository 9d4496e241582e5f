#pragma once
// Fruit hanging in the level: the first hit lets it fall (a dynamic Rigidbody with gravity,
// added when the object has none) and it is removed `remove_delay` seconds later.
#include "engine/core/component.h"

namespace sp::botlayer {

class FallingFruit : public Component {
  public:
    float remove_delay = 5.0f;

    bool falling() const { return falling_; }
    void apply_damage(float amount);

  protected:
    bool on_message(const Message& message) override;

  private:
    bool falling_ = false;
};

}  // namespace sp::botlayer
