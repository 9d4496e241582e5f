#pragma once
// The weapon numbering the gun catalogue and the loadout share: a category's guns follow its
// base in the rig's weapon list.
#include <array>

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

}  // namespace sp::loadout
