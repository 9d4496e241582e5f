#pragma once
// A coin lying in the level: the player walking into its trigger takes 100 coins.
#include "engine/core/component.h"

namespace sp {

class CoinPickup : public Component {
  protected:
    void on_trigger_enter(Collider& other) override;

  private:
    // The destroy lands at the end of the frame; a second player collider entering in the
    // same frame must not pay again.
    bool taken_ = false;
};

}  // namespace sp
