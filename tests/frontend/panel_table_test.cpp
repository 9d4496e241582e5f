// The menu's panel state machine, row by row, on the real menu scene.
#include <gtest/gtest.h>

#include "frontend/menu_fixture.h"

namespace sp::test {
namespace {

using S = panelState;

// Describes one transition of the menu's panel state machine: the starting state and choices, the
// operation to run, and the state and panels expected afterwards. The table test forces the
// starting values onto a single open menu, runs the operation and compares, so rows do not depend
// on each other or on their order. Two further tests cover what the table does not hold: the store
// flag, the rebuilding of levels, and the exit and back buttons.
struct Row {
    const char* name;
    S from;
    GameMode mode;
    // Copied into go_to_shop before the operation. It decides where back leads from the coins
    // shop: to the gun shop when true, to the main menu when false.
    bool shop_flag;
    // A plain function pointer, so the lambdas in the table capture nothing and get the menu as
    // their argument.
    void (*op)(MainMenuManager&);
    S to;
    // Panels that must be on afterwards, by the names that panel() accepts. A panel in neither
    // list is not checked, so a row names only what its transition is responsible for.
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

// Panel names as the checks below read them.
Ref<GameObject> panel(MainMenuManager& m, std::string_view name) {
    // Each name used in a row has to appear in this chain. An unmatched name gives an empty Ref,
    // which the preparation loops skip but the final checks need to be filled.
    if (name == "main") return m.mainMenuPanel;
    if (name == "mode") return m.ModeSelection;
    if (name == "map") return m.MapSelection;
    if (name == "level") return m.LevelSelectionpanel;
    if (name == "gun") return m.gunSelection;
    if (name == "coins") return m.coins_shoppnl;
    if (name == "tdm") return m.tdmstatspanel;
    if (name == "header") return m.header;
    if (name == "stage") return m.GunsModleObject;
    if (name == "player") return m.menu_player;
    return {};
}

// Shortens the rows that send a PanelOp straight to the state machine. The other rows call the
// menu's public operations, as its buttons would.
void op(MainMenuManager& m, PanelOp o) {
    m.switch_panels(o);
}

// The mode changes the route in both directions. From the map, TDM goes straight to the gun shop
// while Campaign stops at the levels; back from the shop, TDM returns to the map while the minigun
// mode returns to the levels.
const std::vector<Row> kRows = {
    {"Play",
     S::MainMenu,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { m.PlayLevelBased(); },
     S::ModeSelection,
     {"mode"},
     {"player", "gun", "main"}},
    {"OpenStore",
     S::MainMenu,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { m.OpenStore(); },
     S::GunSelection,
     {"gun", "stage"},
     {"mode", "main"}},
    {"CoinsShop",
     S::MainMenu,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { m.coins_shop_button(); },
     S::menucoinsshop,
     {"coins"},
     {"player"}},
    {"ModeNext",
     S::ModeSelection,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { op(m, PanelOp::ModeNext); },
     S::MapSelection,
     {"map"},
     {"header", "mode"}},
    {"MapNextTdm",
     S::MapSelection,
     GameMode::TDM,
     false,
     [](MainMenuManager& m) { op(m, PanelOp::mapNext); },
     S::GunSelection,
     {"gun", "stage"},
     {"map", "header"}},
    {"MapNextCampaign",
     S::MapSelection,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { op(m, PanelOp::mapNext); },
     S::LevelSelection,
     {"header", "level"},
     {"map"}},
    {"SelectBtnLevel",
     S::LevelSelection,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { op(m, PanelOp::SelectBtnLevel); },
     S::GunSelection,
     {"gun", "stage"},
     {"level"}},
    {"ShopBackButton",
     S::GunSelection,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { op(m, PanelOp::back_button); },
     S::LevelSelection,
     {"header", "level"},
     {"gun", "stage"}},
    {"VisitShop",
     S::GunSelection,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { op(m, PanelOp::visitshop); },
     S::menucoinsshop,
     {"header", "coins"},
     {"stage", "gun"}},
    {"TdmLineup",
     S::GunSelection,
     GameMode::TDM,
     false,
     [](MainMenuManager& m) { op(m, PanelOp::tdm_lineup); },
     S::tdmstats,
     {"tdm"},
     {}},
    {"BackFromMode",
     S::ModeSelection,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { m.BackButton(); },
     S::MainMenu,
     {"main", "player"},
     {"mode"}},
    {"BackFromMap",
     S::MapSelection,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { m.BackButton(); },
     S::ModeSelection,
     {"mode", "header"},
     {"map"}},
    {"BackFromLevel",
     S::LevelSelection,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { m.BackButton(); },
     S::MapSelection,
     {"map"},
     {"level", "header"}},
    {"BackFromShopTdm",
     S::GunSelection,
     GameMode::TDM,
     false,
     [](MainMenuManager& m) { m.BackButton(); },
     S::MapSelection,
     {"map"},
     {"gun", "stage"}},
    {"BackFromShop",
     S::GunSelection,
     GameMode::MinigunFuryMode,
     false,
     [](MainMenuManager& m) { m.BackButton(); },
     S::LevelSelection,
     {"level"},
     {"gun", "stage"}},
    {"BackFromCoinsToShop",
     S::menucoinsshop,
     GameMode::Campaign,
     true,
     [](MainMenuManager& m) { m.BackButton(); },
     S::GunSelection,
     {"stage", "gun"},
     {"coins", "main", "header"}},
    {"BackFromCoinsToMenu",
     S::menucoinsshop,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { m.BackButton(); },
     S::MainMenu,
     {"player", "main"},
     {"coins"}},
    {"BackFromLineup",
     S::tdmstats,
     GameMode::TDM,
     false,
     [](MainMenuManager& m) { m.BackButton(); },
     S::GunSelection,
     {"gun", "stage"},
     {"header", "tdm"}},
    {"BackOnMainDoesNothing",
     S::MainMenu,
     GameMode::Campaign,
     false,
     [](MainMenuManager& m) { m.BackButton(); },
     S::MainMenu,
     {"main", "player"},
     {}},
};

class PanelTable : public MenuSceneTest {};

TEST_F(PanelTable, EveryRowSetsItsStateAndPanels) {
    open_menu();
    // The menu is opened once for all rows, so every value a transition reads has to be set again
    // in each pass.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        MainMenuManager& m = menu();
        // Start from the opposite of what the row changes, so that each change shows.
        for (const char* name : row.shown)
            if (Ref<GameObject> p = panel(m, name)) p->set_active(false);
        for (const char* name : row.hidden)
            if (Ref<GameObject> p = panel(m, name)) p->set_active(true);
        // This row expects no change at all, so nothing would switch its panels back on after the
        // loop above turned them off. They are restored here, and the row then checks that back
        // leaves them alone.
        if (row.name == std::string_view("BackOnMainDoesNothing"))
            for (const char* name : row.shown)
                panel(m, name)->set_active(true);
        // The state is assigned directly instead of being reached through other transitions, so a
        // fault in one row does not spread to the rest.
        m.CurrentPanelState = row.from;
        LevelSelection::currentMode = row.mode;
        GunSelection::ins->go_to_shop = row.shop_flag;

        row.op(m);

        EXPECT_EQ(m.CurrentPanelState, row.to);
        // Reads each panel's own active flag and names the panel on failure, since one row may
        // check several.
        for (const char* name : row.shown)
            EXPECT_TRUE(panel(m, name)->active_self()) << name;
        for (const char* name : row.hidden)
            EXPECT_FALSE(panel(m, name)->active_self()) << name;
    }
}

TEST_F(PanelTable, StoreFlagAndLevelRebuildFollowTheRows) {
    open_menu();
    menu().OpenStore();
    EXPECT_TRUE(MainMenuManager::isStoreClicked);
    // Puts the menu on the level panel without a transition, so that the flag set by OpenStore()
    // is still true when SelectBtnLevel has to clear it.
    menu().CurrentPanelState = S::LevelSelection;
    menu().switch_panels(PanelOp::SelectBtnLevel);
    EXPECT_FALSE(MainMenuManager::isStoreClicked);

    // Written after the menu has opened, so the levels built at the start do not know about it.
    // unlockLevels can become 4 only if back_button reads the store again, and the selection then
    // moves to that newest level.
    engine.prefs().set_int("UnlockLevels1Campaign", 4);
    menu().switch_panels(PanelOp::back_button);
    EXPECT_EQ(LevelSelection::unlockLevels, 4) << "the shop's back rebuilds the level buttons";
    EXPECT_EQ(LevelSelection::currentLevel, 4);
}

TEST_F(PanelTable, TheExitButtonShowsOnTheMainPanelAndBackEverywhereElse) {
    open_menu();
    EXPECT_TRUE(shown(menu().ExitBtn));
    EXPECT_FALSE(shown(menu().backBtn));
    ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
    EXPECT_FALSE(shown(menu().ExitBtn));
    EXPECT_TRUE(shown(menu().backBtn));
    ASSERT_TRUE(tap("BackButton"));
    // The state is compared right after the tap, while the exit button is given one more frame
    // before it is checked.
    EXPECT_EQ(menu().CurrentPanelState, S::MainMenu);
    frames(1);
    EXPECT_TRUE(shown(menu().ExitBtn));
}

}  // namespace
}  // namespace sp::test
