#pragma once
// Marks an ammunition pick-up with the weapon index of the equipped gun its ammunition
// belongs to. It does nothing when touched: the player's pick-up handling and the weapon rig
// grant the ammunition.
#include "engine/core/component.h"

namespace sp {

class pickupammo : public Component {
  public:
    int ammo = 0;          // configured: the kind of ammunition, 0..4
    int weaponNumber = 0;  // computed at start from `ammo` and the saved loadout

    // The weapon index for an ammunition kind under the saved loadout; -1 for an unknown kind.
    static int weapon_for(int ammo_kind);

  protected:
    void start() override;
};

}  // namespace sp
