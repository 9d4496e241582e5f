#pragma once
// A hit volume on a child of a bot (tag "HitBox", layer 13, with its own collider): forwards
// damage to the bot's CharacterDamage (found in the parents) times `multiplier`. A head zone's
// killing hit is a headshot (reported through the character's on_headshot_kill hook unless its
// blast_active hook says an explosion is active).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/botlayer/character_damage.h"

namespace sp::botlayer {

class HitZone : public Component {
  public:
    float multiplier = 1.0f;
    bool head = false;
    Ref<CharacterDamage> character;  // found in the parents when empty

    // Passes the hit on with the zone's multiplier, marked as a head hit for a head zone.
    void apply_damage(Hit hit);

  protected:
    void awake() override;
    bool on_message(const Message& message) override;

  private:
    CharacterDamage* resolve();
};

}  // namespace sp::botlayer
