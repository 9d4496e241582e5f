// The menu's panel state machine: one row per operation and state, with the panels each row
// shows and hides. The level selection and the gun shop switch panels through it too.
#include <array>

#include "engine/core/game_object.h"

#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"

namespace sp {

namespace {

using Panel = Ref<GameObject> MainMenuManager::*;
using M = MainMenuManager;
using S = panelState;

// Extra condition on a row, evaluated by holds at the moment of the switch. Conditions may
// overlap: NotTdmFromStore implies NotTdm, so the order of such rows matters.
enum class When { Always, Tdm, NotTdm, NotTdmFromStore, ShopFlag, NoShopFlag };

// A default entry has a null panel and is skipped, which lets rows with fewer changes leave the
// rest of the array empty.
struct Change {
    Panel panel = nullptr;
    bool shown = false;
};

// Rows are written as positional initialisers, so reordering these fields or adding one in the
// middle shifts the meaning of every row in the table.
struct Row {
    S from;  // only BackButton depends on it; the other operations switch from anywhere
    PanelOp op;
    When when;
    S to;
    // Five is what the longest row needs, the return from the currency shop to the gun shop; a row
    // with six changes needs a larger array. Panels not named in a row keep their present
    // visibility.
    std::array<Change, 5> changes;
    int store_clicked = -1;  // -1 leaves isStoreClicked, else its new value
    // Makes switch_panels refresh the level buttons once the row's panels are set.
    bool rebuild_levels = false;
};

constexpr bool kShow = true;
constexpr bool kHide = false;

// clang-format off
constexpr std::array<Row, 19> kRows = {{
    {S::MainMenu, PanelOp::PlayLevelBased, When::Always, S::ModeSelection,
     {{{&M::menu_player, kHide}, {&M::gunSelection, kHide}, {&M::mainMenuPanel, kHide},
       {&M::ModeSelection, kShow}}}},
    {S::MainMenu, PanelOp::OpenStore, When::Always, S::GunSelection,
     {{{&M::ModeSelection, kHide}, {&M::mainMenuPanel, kHide}, {&M::gunSelection, kShow},
       {&M::GunsModleObject, kShow}}}, 1},
    {S::MainMenu, PanelOp::coins_shop_button, When::Always, S::menucoinsshop,
     {{{&M::coins_shoppnl, kShow}, {&M::menu_player, kHide}}}},
    {S::ModeSelection, PanelOp::ModeNext, When::Always, S::MapSelection,
     {{{&M::header, kHide}, {&M::ModeSelection, kHide}, {&M::MapSelection, kShow}}}},
    {S::MapSelection, PanelOp::mapNext, When::Tdm, S::GunSelection,
     {{{&M::MapSelection, kHide}, {&M::header, kHide}, {&M::gunSelection, kShow},
       {&M::GunsModleObject, kShow}}}},
    {S::MapSelection, PanelOp::mapNext, When::NotTdm, S::LevelSelection,
     {{{&M::MapSelection, kHide}, {&M::header, kShow}, {&M::LevelSelectionpanel, kShow}}}, -1,
     true},
    {S::LevelSelection, PanelOp::SelectBtnLevel, When::Always, S::GunSelection,
     {{{&M::LevelSelectionpanel, kHide}, {&M::gunSelection, kShow},
       {&M::GunsModleObject, kShow}}}, 0},
    {S::GunSelection, PanelOp::back_button, When::Always, S::LevelSelection,
     {{{&M::header, kShow}, {&M::LevelSelectionpanel, kShow}, {&M::gunSelection, kHide},
       {&M::GunsModleObject, kHide}}}, -1, true},
    {S::GunSelection, PanelOp::visitshop, When::Always, S::menucoinsshop,
     {{{&M::header, kShow}, {&M::coins_shoppnl, kShow}, {&M::GunsModleObject, kHide},
       {&M::gunSelection, kHide}}}},
    {S::GunSelection, PanelOp::tdm_lineup, When::Always, S::tdmstats,
     {{{&M::tdmstatspanel, kShow}}}},
    {S::ModeSelection, PanelOp::BackButton, When::Always, S::MainMenu,
     {{{&M::ModeSelection, kHide}, {&M::mainMenuPanel, kShow}, {&M::menu_player, kShow}}}},
    {S::MapSelection, PanelOp::BackButton, When::Always, S::ModeSelection,
     {{{&M::ModeSelection, kShow}, {&M::header, kShow}, {&M::MapSelection, kHide}}}},
    {S::LevelSelection, PanelOp::BackButton, When::Always, S::MapSelection,
     {{{&M::LevelSelectionpanel, kHide}, {&M::header, kHide}, {&M::MapSelection, kShow}}}},
    {S::GunSelection, PanelOp::BackButton, When::Tdm, S::MapSelection,
     {{{&M::gunSelection, kHide}, {&M::GunsModleObject, kHide}, {&M::MapSelection, kShow}}}, 0},
    // Opened from the main menu's store button, the shop was reached past the map panel, so
    // the level buttons were never built for the map; and the store visit ends here.
    {S::GunSelection, PanelOp::BackButton, When::NotTdmFromStore, S::LevelSelection,
     {{{&M::LevelSelectionpanel, kShow}, {&M::gunSelection, kHide},
       {&M::GunsModleObject, kHide}}}, 0, true},
    {S::GunSelection, PanelOp::BackButton, When::NotTdm, S::LevelSelection,
     {{{&M::LevelSelectionpanel, kShow}, {&M::gunSelection, kHide},
       {&M::GunsModleObject, kHide}}}},
    {S::menucoinsshop, PanelOp::BackButton, When::ShopFlag, S::GunSelection,
     {{{&M::GunsModleObject, kShow}, {&M::gunSelection, kShow}, {&M::coins_shoppnl, kHide},
       {&M::mainMenuPanel, kHide}, {&M::header, kHide}}}},
    {S::menucoinsshop, PanelOp::BackButton, When::NoShopFlag, S::MainMenu,
     {{{&M::menu_player, kShow}, {&M::mainMenuPanel, kShow}, {&M::coins_shoppnl, kHide}}}},
    {S::tdmstats, PanelOp::BackButton, When::Always, S::GunSelection,
     {{{&M::header, kHide}, {&M::tdmstatspanel, kHide}, {&M::gunSelection, kShow},
       {&M::GunsModleObject, kShow}}}},
}};
// clang-format on

bool holds(When when) {
    const bool tdm = LevelSelection::currentMode == GameMode::TDM;
    // A missing gun shop counts as no flag, so back from the currency shop then leads to the main
    // menu.
    const bool shop_flag = GunSelection::ins && GunSelection::ins->go_to_shop;
    switch (when) {
        case When::Always:
            return true;
        case When::Tdm:
            return tdm;
        case When::NotTdm:
            return !tdm;
        case When::NotTdmFromStore:
            return !tdm && MainMenuManager::isStoreClicked;
        case When::ShopFlag:
            return shop_flag;
        case When::NoShopFlag:
            return !shop_flag;
    }
    // Reached only by a value outside the enumerators; such a row would never match.
    return false;
}

// Returns the first matching row, so a specific row must stand before a general one. Back from the
// gun shop outside team deathmatch with isStoreClicked set fits both NotTdmFromStore and NotTdm;
// the former comes first and wins, which brings the rebuild of the level buttons.
const Row* find_row(PanelOp op, S current) {
    for (const Row& row : kRows) {
        if (row.op != op || !holds(row.when)) continue;
        // For other operations the state is ignored, so mapNext works even when frommainscene
        // calls for it with the state already at GunSelection.
        if (op == PanelOp::BackButton && row.from != current) continue;
        return &row;
    }
    return nullptr;
}

}  // namespace

bool MainMenuManager::switch_panels(PanelOp op) {
    const Row* row = find_row(op, CurrentPanelState);
    // Only BackButton can end here, for example on the main menu, which has no back row. The other
    // operations have either an unconditional row or a Tdm and NotTdm pair, one of which holds.
    if (!row) return false;
    // State and store flag change before the panels do, so code that runs on a panel's activation
    // already sees the new values. The row was chosen with the old flag and is not looked up
    // again.
    CurrentPanelState = row->to;
    // 1 sets the flag, 0 clears it and -1 skips the assignment.
    if (row->store_clicked >= 0) isStoreClicked = row->store_clicked == 1;
    for (const Change& change : row->changes)
        if (change.panel)
            if (const Ref<GameObject>& panel = this->*change.panel) panel->set_active(change.shown);
    // Comes after the loop because each row that asks for the rebuild also shows the level panel,
    // which is then already active.
    if (row->rebuild_levels && LevelSelection::_instance)
        LevelSelection::_instance->CheckLockedLevels();
    return true;
}

void MainMenuManager::BackButton() {
    switch_panels(PanelOp::BackButton);
}

void MainMenuManager::reopen_gun_shop_after_trial() {
    // Forced, because a freshly loaded menu is not in this state and BackButton picks its row by
    // it. Outside team deathmatch that row leads to the level selection, rebuilding the levels if
    // isStoreClicked is still set from before the trial.
    CurrentPanelState = panelState::GunSelection;
    BackButton();
    // Needs no particular state, since its row matches from anywhere; it brings the gun shop back
    // and clears isStoreClicked.
    if (LevelSelection::_instance) LevelSelection::_instance->SelectBtnLevel();
    // The SelectBtnLevel row touches none of these three, so they would stay visible over or
    // behind the shop.
    for (Panel panel : {&M::menu_player, &M::mainMenuPanel, &M::header})
        if (const Ref<GameObject>& object = this->*panel) object->set_active(false);
}

}  // namespace sp
