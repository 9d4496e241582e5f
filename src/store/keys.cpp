/*
 * Builds composed store keys by joining a prefix with numbers and, for level unlocks, a mode name.
 */
#include "store/keys.h"

#include "engine/util/format.h"

namespace sp::keys {

std::string unlock_levels(int map, GameMode mode) {
    // An unknown mode adds an empty name, so map 1 gives just "UnlockLevels1".
    return concat(UnlockLevelsPrefix, map, game_mode_name(mode));
}

std::string gun(int category, int index) {
    // With no separator, gun(1, 12) and gun(11, 2) would both be "Gun112".
    return concat(GunPrefix, category, index);
}

std::string quick_gun(int index) {
    return concat(GunPrefix, index);
}

std::string gun_lower(int category, int index) {
    return concat(GunLowerPrefix, category, index);
}

std::string gun_acc(int category, int index) {
    return concat(GunAccPrefix, category, index);
}

std::string gun_dmg(int category, int index) {
    return concat(GunDmgPrefix, category, index);
}

std::string gun_thrd(int category, int index) {
    return concat(GunThrdPrefix, category, index);
}

std::string gun_try_once(int index) {
    return concat(GunTryOncePrefix, index, index);
}

}  // namespace sp::keys
