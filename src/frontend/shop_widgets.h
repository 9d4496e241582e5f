#pragma once
// Small null-safe steps on the shop screens' widgets: tab colours and clickable switches. A widget
// the scene left out is skipped.
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "frontend/child_widgets.h"

namespace sp {

// Makes the object's button (if any) take touches or not.
void set_clickable(GameObject* object, bool clickable);

// The menu's tab colours: selected label and icon, and not selected.
struct MenuColours {
    glm::vec4 selected{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 normal{0.75f, 0.75f, 0.8f, 1.0f};
};
// The live menu's colours, or the defaults when there is no menu (GunSelection_menu.cpp).
MenuColours menu_colours();

// A category tab: child 1 selected mark, child 2 label text, child 3 icon image.
void paint_tab(GameObject* tab, bool selected, const MenuColours& colours);

}  // namespace sp
