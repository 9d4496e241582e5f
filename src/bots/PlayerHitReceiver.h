#pragma once
// The player's damage receiver for the bots' guns: forwards to playercontroller::Damage on the
// same object (or its parents). Put it on the player object (layers 11 and 20).
#include "kit/botlayer/damage_receivers.h"

namespace sp {

class PlayerHitReceiver : public botlayer::PlayerDamageReceiver {
  public:
    void receive_damage(float amount, GameObject* attacker, bool melee) override;
};

}  // namespace sp
