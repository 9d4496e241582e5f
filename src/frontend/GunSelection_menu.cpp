// The gun shop's steps through the main menu: panels, currency texts, the return from a trial
// and the team deathmatch line-up.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "frontend/shop_widgets.h"
#include "store/keys.h"

namespace sp {

namespace {
// May be null, so each caller tests the result and skips the menu's part when there is none.
MainMenuManager* menu() {
    return MainMenuManager::_instane.get();
}
}  // namespace

// Without a main menu the result keeps the initial values of MenuColours.
MenuColours menu_colours() {
    MenuColours colours;
    if (const MainMenuManager* m = menu()) {
        colours.selected = m->rgbVal;
        colours.normal = m->rgbValPRE;
    }
    return colours;
}

void GunSelection::refresh_menu_currency() {
    if (MainMenuManager* m = menu()) m->SetCoinsText();
}

void GunSelection::hide_preview_stage() {
    if (MainMenuManager* m = menu()) set_shown(m->GunsModleObject, false);
}

void GunSelection::start_team_match() {
    // The line-up takes over from the shop's bar; it shows its own countdown and loading.
    set_shown(LoadingDailog, false);
    LevelSelection* levels = LevelSelection::_instance.get();
    // The search serves the case where no level selection has registered itself yet.
    if (!levels) levels = find_object_of_type<LevelSelection>();
    if (levels) levels->StartTDMGamePlay();
}

void GunSelection::return_from_trial() {
    if (MainMenuManager* m = menu()) m->reopen_gun_shop_after_trial();
    // Ends the trial that hand_over_trial marked, even when no main menu was there to reopen the
    // shop.
    prefs().set_int(keys::TryOnce, 0);
}

void GunSelection::back_button() {
    if (MainMenuManager* m = menu()) m->switch_panels(PanelOp::back_button);
}

// The store flag decides the way back and is used up by it: set, it leads to the main menu; clear,
// to the map selection.
void GunSelection::BackToMainMenu() {
    set_shown(gunSelectionPanel, false);
    if (MainMenuManager::isStoreClicked) {
        MainMenuManager::isStoreClicked = false;
        set_shown(mainMenuPanel, true);
    } else {
        set_shown(mapSelectionPanel, true);
    }
}

// Notes the gun in memory and swaps the shop for the header. Nothing is saved here; loadout_next
// writes the equipped slots.
void GunSelection::SelectGun() {
    equipedNumber = currentGun;
    if (MainMenuManager* m = menu()) {
        set_shown(m->gunSelection, false);
        set_shown(m->header, true);
    }
}

void GunSelection::visitshop() {
    go_to_shop = true;
    if (MainMenuManager* m = menu()) m->switch_panels(PanelOp::visitshop);
    // Looked up before PreviewGun(0), so the child hidden here belongs to the gun on show up to
    // now.
    if (Guns* gun = shown_gun()) set_child_shown(gun->GunButton.get(), 0, false);
    PreviewGun(0);
}

}  // namespace sp
