#pragma once
// A mine: set off by a shot (set_off or the "Damage" message) or by a character or body
// entering its trigger. It creates `explosion` once and is removed.
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace sp::botlayer {

class MineObject : public Component {
  public:
    Prefab explosion;

    bool went_off() const { return done_; }
    void set_off();

  protected:
    bool on_message(const Message& message) override;
    void on_trigger_enter(Collider& other) override;

  private:
    bool done_ = false;
};

}  // namespace sp::botlayer
