#pragma once
// The loadout's numbering: the saved "firstitem".."fourthitem" are gun indices within a shop
// category, turned into weapon indices (positions in the rig's weapon list) by fixed category
// bases. A saved value that falls outside its category, or outside the list, is logged and
// gives the category's first gun, so a damaged store never breaks a match.
#include <array>
#include <string_view>

namespace sp::loadout {

inline constexpr int kPistolBase = 0;
inline constexpr int kRifleBase = 5;
inline constexpr int kSmgBase = 11;
inline constexpr int kSpecialBase = 15;
// The trial numbering of the shop's fifth category (grenades); not a rig weapon.
inline constexpr int kFifthTrialBase = 17;

// Bases of the four rig categories (pistols, rifles, sub-machine guns, special guns).
inline constexpr std::array<int, 4> kCategoryBases = {kPistolBase, kRifleBase, kSmgBase,
                                                      kSpecialBase};
inline constexpr int kRigCategories = static_cast<int>(kCategoryBases.size());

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
