#pragma once
// Trigger zones that show (UiOn) or hide (UiOff) the first child of whatever walks in: the
// "press to climb" or "pick up" prompts carried by the player.
#include "engine/core/component.h"

namespace sp {

class UiOn : public Component {
  protected:
    void on_trigger_enter(Collider& other) override;
};

class UiOff : public Component {
  protected:
    void on_trigger_enter(Collider& other) override;
};

}  // namespace sp
