#pragma once
// A world object that breaks when shot: at 0 hit points it leaves `broken` (optional) in its
// place and is removed. Also answers the "Damage" message (float).
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace sp::botlayer {

class BreakableObject : public Component {
  public:
    float hit_points = 20.0f;
    Prefab broken;  // debris left behind, optional

    bool broken_already() const { return done_; }
    void apply_damage(float amount);

  protected:
    bool on_message(const Message& message) override;

  private:
    bool done_ = false;
};

}  // namespace sp::botlayer
