#pragma once
// The "MainMenu" scene: the main menu with its header, settings, profile and currency shop,
// the mode, map and level screens, team deathmatch's line-up, the gun shop, the daily reward
// calendar and the 3D stage behind them.
#include "engine/core/scene.h"

namespace sp {

inline constexpr const char* kMainMenuScene = "MainMenu";

void build_main_menu_scene(Scene& scene);

}  // namespace sp
