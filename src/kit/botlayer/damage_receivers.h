#pragma once
// Interfaces the bots' guns call on what they hit, so the kit needs no game headers: the game
// puts a concrete receiver on its player object.
#include "engine/core/component.h"

namespace sp {
class GameObject;
}

namespace sp::botlayer {

// The player's receiver (layers 11 and 20): damage from a bot, or from its melee attack.
class PlayerDamageReceiver : public Component {
  public:
    virtual void receive_damage(float amount, GameObject* attacker, bool melee) = 0;
};

// The player's leaning body collider: plain damage.
class LeanDamageReceiver : public Component {
  public:
    virtual void receive_damage(float amount) = 0;
};

}  // namespace sp::botlayer
