#pragma once
// The saved "mode" key uses the menu's own numbering, which swaps the last two modes:
// Campaign 0 -> 0, MinigunFuryMode 1 -> 2, TDM 2 -> 1.
#include "store/game_mode.h"

namespace sp {

// GameMode -> "mode" value; an unknown GameMode is logged and stored as 0 (Campaign).
int saved_mode_from_game_mode(GameMode mode);
// "mode" value -> GameMode; anything but 0, 1, 2 is logged and read as Campaign.
GameMode game_mode_from_saved_mode(int saved_mode);

}  // namespace sp
