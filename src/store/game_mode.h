#pragma once
// The match modes and the menu's panels, shared by the menu, the match and the saved store.
#include <string_view>

#include "engine/util/log.h"

namespace sp {

// The saved "mode" key numbers these differently; see store/mode_numbers.h.
enum class GameMode : int { Campaign = 0, MinigunFuryMode = 1, TDM = 2 };

// Scoped so that panelState::LevelSelection and panelState::GunSelection do not collide with
// the LevelSelection and GunSelection component classes.
enum class panelState : int {
    MainMenu = 0,
    ModeSelection = 1,
    MapSelection = 2,
    LevelSelection = 3,
    GunSelection = 4,
    menucoinsshop = 5,
    tdmstats = 6,
};

inline bool is_valid(GameMode mode) {
    const int n = static_cast<int>(mode);
    return n >= 0 && n <= 2;
}

// The value's name as it appears in saved keys and analytics names. An unknown value yields ""
// so that it can never alias a real mode's key.
inline std::string_view game_mode_name(GameMode mode) {
    switch (mode) {
        case GameMode::Campaign:
            return "Campaign";
        case GameMode::MinigunFuryMode:
            return "MinigunFuryMode";
        case GameMode::TDM:
            return "TDM";
    }
    log("game_mode_name: unknown mode ", static_cast<int>(mode));
    return "";
}

// GameMode from its own number 0..2; anything else is logged and read as Campaign.
inline GameMode game_mode_from_int(int n) {
    if (n >= 0 && n <= 2) return static_cast<GameMode>(n);
    log("game_mode_from_int: ", n, " is not a mode (0..2); using Campaign");
    return GameMode::Campaign;
}

}  // namespace sp
