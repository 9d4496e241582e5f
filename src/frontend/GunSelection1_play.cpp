// The quick gun screen's play and back buttons: the background load of the chosen map.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/GunSelection1.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "store/keys.h"

namespace sp {

namespace {

// Maps 4 and 5 load nothing from this screen.
std::string_view quick_scene(int current_map) {
    // Takes the 1-based number of LevelSelection::currentMap, so 0, the value before any choice,
    // ends in the empty default as well. The views point at string literals and stay valid after
    // the return.
    switch (current_map) {
        case 1:
            return "MapOne";
        case 2:
            return "MapOne_1";
        case 3:
            return "MapOne_2";
        default:
            return {};
    }
}

}  // namespace

void GunSelection1::refresh_menu_currency() {
    if (MainMenuManager* menu = MainMenuManager::_instane.get()) menu->SetCoinsText();
}

void GunSelection1::hide_preview_stage() {
    if (MainMenuManager* menu = MainMenuManager::_instane.get())
        set_shown(menu->GunsModleObject, false);
}

void GunSelection1::SelectGun() {
    hide_preview_stage();
    if (MainMenuManager::isStoreClicked) {
        if (MainMenuManager* menu = MainMenuManager::_instane.get())
            menu->CurrentPanelState = panelState::MainMenu;
        // Must run while isStoreClicked is still set: BackToMainMenu picks the main menu panel by
        // that flag and would open the map selection without it.
        BackToMainMenu();
        MainMenuManager::isStoreClicked = false;
        return;
    }
    const GameMode mode = LevelSelection::currentMode;
    if (mode != GameMode::Campaign && mode != GameMode::MinigunFuryMode) {
        LevelSelection* levels = LevelSelection::_instance.get();
        // Searches the scene when no level selection has registered itself in _instance.
        if (!levels) levels = find_object_of_type<LevelSelection>();
        if (levels) levels->StartTDMGamePlay();
        return;
    }
    const std::string_view scene = quick_scene(LevelSelection::currentMap);
    if (scene.empty()) {
        log("GunSelection1: map ", LevelSelection::currentMap,
            " has no scene here; loading nothing");
        return;
    }
    // Opened only after a scene name was found, so a map without one leaves the dialog closed.
    set_shown(LoadingDailog, true);
    // The handle is kept because show_load_progress reads the bar's fill and the percentage from
    // it.
    asyncLevelLoad = scenes().load_scene_async(scene);
    if (!asyncLevelLoad) log("Async not loaded!");
}

void GunSelection1::loadout1() {
    prefs().set_int(keys::Loadout1Gun, 1);
    prefs().set_int(keys::Loadout1Handgun, 2);
    prefs().set_int(keys::Loadout1Smg, 3);
    prefs().set_int(keys::Loadout1Smg, 4);
    prefs().set_int(keys::Loadout1Grenade, 5);
    // The preset is stored first because SelectGun may already start the load of the match.
    SelectGun();
}

// Consumes isStoreClicked: when set, it is cleared and the main menu opens, so the next call
// without a new store visit goes to the map selection.
void GunSelection1::BackToMainMenu() {
    set_shown(gunSelectionPanel, false);
    if (MainMenuManager::isStoreClicked) {
        MainMenuManager::isStoreClicked = false;
        set_shown(mainMenuPanel, true);
    } else {
        set_shown(mapSelectionPanel, true);
    }
}

void GunSelection1::show_load_progress() {
    // Until SelectGun has obtained a load handle there is no progress to draw.
    if (!asyncLevelLoad) return;
    const float progress = std::clamp(asyncLevelLoad->progress(), 0.0f, 1.0f);
    if (loadingBar) loadingBar->set_fill_amount(progress);
    // Rounds to the nearest whole percent: a progress of 0.456 gives 45.6 and shows "46%".
    set_text(loadingText, std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + "%");
}

}  // namespace sp
