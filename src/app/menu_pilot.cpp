#include "app/menu_pilot.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pick.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"

namespace sp::app {

namespace {

constexpr int kTapInterval = 12;  // frames between two touches

// A widget by its path below one of the menu's two canvases.
GameObject* widget(std::string_view path) {
    for (const char* root : {"MenuCanvas", "MenuOverlay"})
        if (GameObject* canvas = find(root))
            if (Transform* t = canvas->transform().find(path)) return &t->game_object();
    return nullptr;
}

bool shown(std::string_view path) {
    GameObject* object = widget(path);
    return object && object->active_in_hierarchy();
}

std::string_view mode_card(GameMode mode) {
    switch (mode) {
        case GameMode::TDM:
            return "ModeSelection/TdmMode";
        case GameMode::MinigunFuryMode:
            return "ModeSelection/MinigunMode";
        case GameMode::Campaign:
            break;
    }
    return "ModeSelection/CampaignMode";
}

}  // namespace

bool MenuPilot::tap(const GameObject* object) {
    if (!object || !object->active_in_hierarchy()) return false;
    auto* rect = object->get_component<RectTransform>();
    return rect && ui_tap(active_scene(), rect->world_rect().center());
}

bool MenuPilot::tap_at(std::string_view path) {
    return tap(widget(path));
}

void MenuPilot::think() {
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (!MainMenuManager::_instane) return;
    if (answer_dialogs() || choose()) wait_ = kTapInterval;
}

bool MenuPilot::answer_dialogs() {
    if (shown("DailyReward/DailyRewardPanel")) {
        return tap_at("DailyReward/DailyRewardPanel/Box/ClaimDailyButton") ||
               tap_at("DailyReward/DailyRewardPanel/Box/CloseDailyButton");
    }
    if (shown("ProfilePanel/Box/ProfileOk")) return tap_at("ProfilePanel/Box/ProfileOk");
    // A rate prompt after some levels won: not now.
    if (shown("PopUps/PopUp")) return tap_at("PopUps/PopUp/Box/NoButton");
    // The shop's loadout notice can still be up when team deathmatch's line-up opens.
    if (shown("LoadoutReadyPanel")) return tap_at("LoadoutReadyPanel/Box/OkButton");
    return false;
}

// The shop's first visit leads through equipping one gun per category by its hints; then play.
bool MenuPilot::shop_step() {
    if (const GunSelection* shop = GunSelection::ins.get();
        shop && (shop->startloading || shop->tryloading))
        return false;
    if (shown("GunSelectionPanel/EquipButton/Hint")) return tap_at("GunSelectionPanel/EquipButton");
    for (int c = 0; c < GunSelection::kCategories; ++c) {
        const std::string tab = "GunSelectionPanel/Categories/Tab" + std::to_string(c);
        if (shown(tab + "/Hint")) return tap_at(tab);
    }
    if (shop_.step()) return true;
    return tap_at("GunSelectionPanel/Actions/PlayButton");
}

bool MenuPilot::map_step() {
    if (route_ == MenuRoute::quick_guns) {
        if (shown("QuickLoadingDialog")) return false;
        if (shown("QuickGunPanel")) return tap_at("QuickGunPanel/Actions/PlayButton");
    }
    // A card off to the side shows once the arrow has brought it near enough.
    if (LevelSelection::currentMap != map_)
        return tap_at("MapSelection/Maps/Slot " + std::to_string(map_) + "/Map " +
                      std::to_string(map_)) ||
               tap_at("MapSelection/MapNext");
    if (route_ == MenuRoute::quick_guns) return tap_at("MapSelection/QuickGunsButton");
    return tap_at("MapSelection/NextButton");
}

bool MenuPilot::choose() {
    const MainMenuManager& menu = *MainMenuManager::_instane;
    if (menu.CurrentPanelState != panelState::GunSelection) shop_.left();
    switch (menu.CurrentPanelState) {
        case panelState::MainMenu:
            if (route_ == MenuRoute::store_first && !store_visited_) {
                store_visited_ = tap_at("MainMenuPanel/Buttons/StoreButton");
                return store_visited_;
            }
            return tap_at("MainMenuPanel/Buttons/PlayButton");
        case panelState::ModeSelection:
            // Not on before the asked mode is chosen: a pop-up may still cover the cards.
            if (LevelSelection::currentMode != mode_) return tap_at(mode_card(mode_));
            return tap_at("ModeSelection/NextButton");
        case panelState::MapSelection:
            return map_step();
        case panelState::LevelSelection: {
            // The newest open level, as a player going through the campaign picks it.
            const int level = LevelSelection::unlockLevels;
            const std::string button = "LevelSelectionPanel/Levels/Viewport/Content/Row " +
                                       std::to_string(level / 10 + 1) + "/Level " +
                                       std::to_string(level + 1);
            if (LevelSelection::currentLevel != level && tap_at(button)) return true;
            return tap_at("LevelSelectionPanel/LevelPlayButton");
        }
        case panelState::GunSelection:
            return shop_step();
        case panelState::tdmstats:
            if (LevelSelection::_instance && LevelSelection::_instance->startloading) return false;
            return tap_at("TdmStatsPanel/TdmPlayButton");
        case panelState::menucoinsshop:
            return tap_at("BackButton");
    }
    return false;
}

}  // namespace sp::app
