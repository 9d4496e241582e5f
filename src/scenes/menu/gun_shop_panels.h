#pragma once
// The gun shop's part of the "MainMenu" scene. The menu builder has made the shop's panel
// (`m.menu.gunSelection`, hidden, under the panels' canvas) and the gun preview stage
// (`m.menu.GunsModleObject`, hidden, under the 3D stage); this fills them, adds the shop's
// component and wires its buttons. It runs after every other menu panel exists, so the shop
// can take the menu's panels, header and currency texts as its references.
#include "scenes/menu/menu_parts.h"

namespace sp {

void build_gun_shop_panels(MenuScene& m);

}  // namespace sp
