/*
 * Turns saved gun choices into positions in the rig's weapon list. saved_slot_weapon reads a
 * slot's number from the preferences and weapon_for adds it to the category's base, while
 * saved_trial_weapon checks a value that is already a weapon index. Values out of range are logged
 * and replaced, not written back.
 */
#include "weapons/loadout.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "store/keys.h"

namespace sp::loadout {

int category_end(int category, int weapon_count) {
    if (category < 0 || category >= kRigCategories) return 0;
    const int next = category + 1 < kRigCategories ? kCategoryBases[category + 1] : weapon_count;
    // A list shorter than the next base cuts the category short; if it ends before this category's
    // base, end - base is negative and weapon_for rejects each value.
    return std::min(next, weapon_count);
}

int weapon_for(int category, int value, int weapon_count, std::string_view key) {
    if (category < 0 || category >= kRigCategories) {
        log("loadout: category ", category, " is not a rig category; using weapon 0");
        return 0;
    }
    const int base = kCategoryBases[category];
    const int end = category_end(category, weapon_count);
    // Compared before adding, so a huge saved value cannot overflow the sum.
    if (value >= 0 && value < end - base) return base + value;
    log("loadout: saved ", key, " = ", value, " is outside its category (", end - base,
        " guns from weapon ", base, "); using weapon ", base);
    return base;
}

int saved_slot_weapon(int category, int weapon_count) {
    // Checked before the lookup because category indexes the key array; weapon_for then logs and
    // returns 0.
    if (category < 0 || category >= kRigCategories)
        return weapon_for(category, 0, weapon_count, "");
    const std::string_view key = keys::LoadoutItems[static_cast<size_t>(category)];
    return weapon_for(category, prefs().get_int(key), weapon_count, key);
}

int saved_trial_weapon(int weapon_count) {
    const int value = prefs().get_int(keys::TryGun);
    if (value >= 0 && value < weapon_count) return value;
    log("loadout: saved ", keys::TryGun, " = ", value, " is not a weapon (0..", weapon_count - 1,
        "); using weapon 0");
    return 0;
}

}  // namespace sp::loadout
