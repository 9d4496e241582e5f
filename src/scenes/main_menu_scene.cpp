#include "scenes/main_menu_scene.h"

#include "engine/ui/canvas_scaler.h"
#include "frontend/EnableGame.h"
#include "frontend/ScreenResolutionHandler.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/gun_shop_panels.h"
#include "scenes/menu/menu_parts.h"
#include "services/AnalyticsStartup.h"

namespace sp {

void build_main_menu_scene(Scene& scene) {
    GameObject& systems = scene.create("MenuSystems");
    // The level selection starts first: the menu's return from a match relies on its choices.
    auto& levels = systems.add_component<LevelSelection>();
    auto& menu = systems.add_component<MainMenuManager>();
    systems.add_component<AnalyticsStartup>();
    // Its awake runs once the whole scene is built, so it fits every canvas below.
    systems.add_component<ScreenResolutionHandler>();
    // Built switched off; the game switches it on once the menu's controllers are made.
    GameObject& stage = scene.create("MenuStage");
    stage.set_active(false);
    systems.add_component<EnableGame>().game = stage;
    GameObject& canvas = ui_canvas(scene, "MenuCanvas", nullptr, 0);
    GameObject& overlay = ui_canvas(scene, "MenuOverlay", nullptr, 10);
    // Screens narrower than the screen fit's reach (4:3 and the like) see the menu's whole
    // width; the extra height goes between its top and bottom rows.
    for (GameObject* menu_canvas : {&canvas, &overlay})
        menu_canvas->get_component<CanvasScaler>()->match_width_or_height = 0.0f;
    MenuScene m{scene, systems, canvas, overlay, stage, menu, levels};
    levels.mainMenuPanel = nullptr;

    build_menu_stage(m);
    build_main_panel(m);
    build_mode_and_map_panels(m);
    build_level_panel(m);
    menu.gunSelection = ui_panel(scene, "GunSelectionPanel", canvas, false);
    build_currency_shop(m);
    build_team_lineup(m);
    build_menu_header(m);
    build_navigation(m);
    build_menu_dialogs(m);
    build_daily_reward(m);
    levels.mainMenuPanel = menu.mainMenuPanel;
    // Last, so that the shop can take every other panel as a reference.
    build_gun_shop_panels(m);
}

}  // namespace sp
