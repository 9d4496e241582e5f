#pragma once
// A minimal "MainMenu" scene: somewhere for the match exits to land. It runs the first-run
// set-up as the menu does and shows a "Main Menu" title; the full menu comes later.
#include "engine/core/scene.h"

namespace sp {

inline constexpr const char* kMainMenuScene = "MainMenu";

void build_main_menu_scene(Scene& scene);

}  // namespace sp
