#pragma once
// A world object that explodes when destroyed by damage: at 0 hit points it creates
// `explosion` at its position (once) and is removed. Also answers "Damage" (float).
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace sp::botlayer {

class ExplosiveObject : public Component {
  public:
    float hit_points = 30.0f;
    Prefab explosion;

    bool exploded() const { return done_; }
    void apply_damage(float amount);

  protected:
    bool on_message(const Message& message) override;

  private:
    bool done_ = false;
};

}  // namespace sp::botlayer
