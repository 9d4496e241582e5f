#pragma once
// The loadout's numbering: the saved "firstitem".."fourthitem" are gun indices within a shop
// category, turned into weapon indices (positions in the rig's weapon list) by fixed category
// bases. A saved value that falls outside its category, or outside the list, is logged and
// gives the category's first gun, so a damaged store never breaks a match.
#include <string_view>

#include "content/gun_numbering.h"

namespace sp::loadout {

// First weapon index past the category, for a rig of `weapon_count` weapons.
int category_end(int category, int weapon_count);
// Base + value when that lies within the category and the list; otherwise logs (naming the
// key) and returns the base.
int weapon_for(int category, int value, int weapon_count, std::string_view key);
// The saved slot of a rig category (0..3) as a weapon index.
int saved_slot_weapon(int category, int weapon_count);
// The saved "trygun" as a weapon index: within the list, else logged and 0.
int saved_trial_weapon(int weapon_count);

}  // namespace sp::loadout
