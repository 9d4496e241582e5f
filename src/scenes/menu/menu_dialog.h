#pragma once
// The menu scene's dialogs: a dialog over the dimmed screen whose box is solid, so that nothing
// behind it (the menu's title, the stage) shows through its texts.
#include <string>

#include <glm/glm.hpp>

#include "scenes/hud/ui_factory.h"

namespace sp {

inline constexpr glm::vec4 kDialogBox{0.09f, 0.11f, 0.16f, 1.0f};

Dialog menu_dialog(Scene& scene, std::string name, GameObject& parent, glm::vec2 size,
                   std::string title);

}  // namespace sp
