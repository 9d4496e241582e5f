#pragma once
// The menu scene's gun shop and quick gun screen, built from the gun catalogue: the shop's
// panel with its category tabs, gun list, specs, buy, equip, try and play buttons, notices,
// loading dialog and first-visit tutorial; the models that turn on the preview stage; the
// quick screen's ring of guns.
#include <vector>

#include "content/gun_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "frontend/GunSelection.h"
#include "frontend/GunSelection1.h"

namespace sp {

// Where the shop goes in its scene.
struct GunShopPlaces {
    GameObject& holder;   // stays on: the shop component starts with the scene
    GameObject& canvas;   // the panels' canvas
    GameObject& panel;    // the shop's panel on it (filled here; the menu shows and hides it)
    GameObject& overlay;  // a canvas drawn over the panels: notices and the loading dialog
    GameObject& stage;    // the gun preview stage
};

GunSelection& build_gun_shop(Scene& scene, const GunShopPlaces& places,
                             const GunCatalogue& catalogue);

// The quick screen's panel (hidden) with its component; its models turn on the same stage.
GunSelection1& build_quick_gun_screen(Scene& scene, const GunShopPlaces& places,
                                      const GunCatalogue& catalogue);

// What the shop shows of the catalogue: categories 0..3 are the rig's guns, 4 the grenades.
std::vector<GunsCategory> shop_categories(const GunCatalogue& catalogue);

}  // namespace sp
