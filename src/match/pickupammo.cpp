/*
 * Turns an ammunition kind into a weapon index by adding a fixed offset to the item saved for that
 * slot. The result is computed once at start, so a loadout saved later does not change it.
 */
#include "match/pickupammo.h"

#include "engine/core/engine.h"
#include "engine/util/mathf.h"
#include "store/keys.h"

namespace sp {

int pickupammo::weapon_for(int ammo_kind) {
    switch (ammo_kind) {
        case 0:
            return add_saturated(prefs().get_int(keys::ThirdItem), 11);
        case 1:
            // A saved item of 2 gives 2 + 5 = 7.
            return add_saturated(prefs().get_int(keys::SecondItem), 5);
        case 2:
            return prefs().get_int(keys::FirstItem);
        case 3:
            return add_saturated(prefs().get_int(keys::FourthItem), 15);
        // Kinds 3 and 4 read the same saved item and differ only in the offset.
        case 4:
            return add_saturated(prefs().get_int(keys::FourthItem), 20);
        default:
            return -1;
    }
}

void pickupammo::start() {
    const int weapon = weapon_for(ammo);
    if (weapon < 0) {
        log("pickupammo on '", name(), "': ammo kind ", ammo, " is not 0..4; weaponNumber stays ",
            weaponNumber);
        return;
    }
    weaponNumber = weapon;
}

}  // namespace sp
