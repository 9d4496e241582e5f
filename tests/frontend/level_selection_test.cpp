// Mode, map and level selection on the real menu: unlocks, locks, marks, the map arrows and
// team deathmatch's line-up and loading.
#include <gtest/gtest.h>

#include "frontend/menu_fixture.h"

namespace sp::test {
namespace {

// Seeds the preferences, loads the real menu and checks what the mode, map and level selection
// make of them. The fixture's open_menu loads the scene again on each call, so a preference has to
// be stored before it to count at start-up. Results are read from LevelSelection's statics
// (currentMode, currentMap, currentLevel, unlockLevels), from the widgets and from the preferences
// written back. Tests that write one of those statics themselves call CheckLockedLevels afterwards
// to bring the level buttons up to date.
class LevelChoice : public MenuSceneTest {
  protected:
    // SetUp deletes this key, so a test that skips this call runs in the state before the first
    // match, where only map 1 can be chosen.
    void after_first_match() { engine.prefs().set_int("Firsttimemode0", 3); }
};

TEST_F(LevelChoice, ModesOpenAfterFourAndNineWins) {
    // The rows sit on both sides of each threshold, 3 and 4 wins for team deathmatch, 8 and 9 for
    // the minigun mode, so an off-by-one in either shows.
    const struct {
        int wins;
        bool tdm, minigun;
    } cases[] = {
        {0, false, false}, {3, false, false}, {4, true, false}, {8, true, false}, {9, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wins);
        // Starting each row from empty preferences means the unlocked flags read below come from
        // this row's start, not from the row before.
        engine.prefs().delete_all();
        engine.prefs().set_int("unlockmode", c.wins);
        open_menu();
        EXPECT_EQ(levels().tdmmode->interactable, c.tdm);
        EXPECT_EQ(levels().tdm_locked_btn->active_self(), !c.tdm);
        EXPECT_EQ(engine.prefs().get_int("tdmunlocked"), c.tdm ? 1 : 0);
        EXPECT_EQ(levels().gungamemode->interactable, c.minigun);
        EXPECT_EQ(engine.prefs().get_int("gungameunlocked"), c.minigun ? 1 : 0);
    }
}

TEST_F(LevelChoice, ATapOnALockedModeOnlyShowsItLocked) {
    open_menu();
    ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
    // The fixture reports a missing widget as a failure of its own, so false here means the button
    // was found and did not react.
    EXPECT_FALSE(tap("ModeSelection/TdmMode"));
    EXPECT_FALSE(tap("ModeSelection/MinigunMode"));
    EXPECT_EQ(LevelSelection::currentMode, GameMode::Campaign);
    EXPECT_EQ(engine.prefs().get_int("mode"), 0);
    EXPECT_TRUE(shown(levels().tdm_locked_btn));

    engine.prefs().set_int("unlockmode", 4);
    // The new win count takes effect when the menu starts, hence the reload before the second try.
    open_menu();
    ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
    EXPECT_TRUE(tap("ModeSelection/TdmMode"));
    EXPECT_EQ(LevelSelection::currentMode, GameMode::TDM);
    EXPECT_EQ(engine.prefs().get_int("mode"), 1) << "the menu's own numbering";
    EXPECT_TRUE(levels().selectorMode[1]->active_self());
}

TEST_F(LevelChoice, TheSavedModeIsRestoredInTheMenusNumbering) {
    engine.prefs().set_int("unlockmode", 9);
    engine.prefs().set_int("mode", 1);
    open_menu();
    EXPECT_EQ(LevelSelection::currentMode, GameMode::TDM);
    // The saved number and the enum are separate: 1 comes back as TDM and 2 as MinigunFuryMode,
    // while the mode field keeps the number itself.
    engine.prefs().set_int("mode", 2);
    open_menu();
    EXPECT_EQ(LevelSelection::currentMode, GameMode::MinigunFuryMode);
    EXPECT_EQ(levels().mode, 2);
}

TEST_F(LevelChoice, UnlockKeysOpenLevelsMarkTheDoneOnesAndPickTheNewest) {
    after_first_match();
    // The key is made of the map number and the mode's name, and its value is the index of the
    // newest open level. With 3, indices 0 to 3 are open and 0 to 2 count as completed; index 3,
    // labelled 2-4, has neither mark.
    engine.prefs().set_int("UnlockLevels2Campaign", 3);
    engine.prefs().set_int("UnlockLevels2MinigunFuryMode", 0);
    open_menu();
    LevelSelection::currentMap = 2;
    levels().CheckLockedLevels();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level(i).interactable, i <= 3);
        EXPECT_EQ(child_shown(i, 3), i > 3) << "lock";
        EXPECT_EQ(child_shown(i, 4), i < 3) << "completed";
        EXPECT_EQ(label(i), "2-" + std::to_string(i + 1));
    }
    EXPECT_EQ(LevelSelection::currentLevel, 3);
    EXPECT_TRUE(child_shown(3, 0)) << "the newest open level is preselected";
    EXPECT_TRUE(level(59).game_object().active_self()) << "all sixty are on the panel";

    LevelSelection::currentMode = GameMode::MinigunFuryMode;
    levels().CheckLockedLevels();
    EXPECT_TRUE(level(0).interactable);
    EXPECT_FALSE(level(1).interactable) << "the minigun mode counts its own unlocks";
    EXPECT_EQ(LevelSelection::currentLevel, 0);
    // Level 0 wore the completed mark in the campaign pass, so this also proves that a refresh
    // takes old marks off.
    EXPECT_FALSE(child_shown(0, 4));
}

TEST_F(LevelChoice, SixtyOrMoreOpensEveryLevelWithoutChangingTheKey) {
    engine.prefs().set_int("UnlockLevels1Campaign", 75);
    open_menu();
    LevelSelection::currentMap = 1;
    levels().CheckLockedLevels();
    // The stored 75 is cut to 59, the last index of the sixty buttons, in the static alone.
    EXPECT_EQ(LevelSelection::unlockLevels, 59);
    EXPECT_EQ(LevelSelection::currentLevel, 59);
    EXPECT_EQ(engine.prefs().get_int("UnlockLevels1Campaign"), 75);
    for (int i : {0, 30, 59}) {
        EXPECT_TRUE(level(i).interactable) << i;
        EXPECT_FALSE(child_shown(i, 2)) << i;
        EXPECT_FALSE(child_shown(i, 3)) << "no lock on an open level " << i;
    }
}

TEST_F(LevelChoice, ATapOnALockedLevelChangesNothing) {
    open_menu();
    for (const char* step : {"MainMenuPanel/Buttons/PlayButton", "ModeSelection/NextButton",
                             "MapSelection/NextButton"})
        ASSERT_TRUE(tap(step)) << step;
    EXPECT_EQ(menu().CurrentPanelState, panelState::LevelSelection);
    // With no unlock key stored, index 0 is the one open level; Level 2 in the row is index 1,
    // whose lock is checked below.
    EXPECT_FALSE(tap("LevelSelectionPanel/Levels/Viewport/Content/Row 1/Level 2"));
    EXPECT_EQ(LevelSelection::currentLevel, 0);
    EXPECT_TRUE(child_shown(1, 3));
}

TEST_F(LevelChoice, OnlyMapOneBeforeTheFirstMatchAndTheArrowsWrapAfterIt) {
    open_menu();
    EXPECT_FALSE(levels().mapbuttons[1]->interactable);
    EXPECT_TRUE(levels().mapbuttons[0]->interactable);
    levels().mapbtnnext();
    EXPECT_EQ(LevelSelection::currentMap, 1) << "the arrows keep to the open map too";

    after_first_match();
    open_menu();
    EXPECT_FALSE(levels().buttonchildbtn[3]->active_self()) << "the lock marks go";
    // Starting from the last map makes one step forward wrap to 1 and one step back wrap to 5
    // again.
    levels().SelectMap(5);
    levels().mapbtnnext();
    EXPECT_EQ(LevelSelection::currentMap, 1);
    levels().mapbtnprvious();
    EXPECT_EQ(LevelSelection::currentMap, 5);
    // The preference and the selector array count from 0 while currentMap counts from 1, so map 5
    // is stored as 4.
    EXPECT_EQ(engine.prefs().get_int("currentmap"), 4);
    EXPECT_TRUE(levels().selectorMap[4]->active_self());
    EXPECT_FALSE(levels().selectorMap[0]->active_self());
}

TEST_F(LevelChoice, TheMapIsReopenedFromTheSecondVisitOn) {
    after_first_match();
    engine.prefs().set_int("currentmap", 3);
    open_menu();
    EXPECT_EQ(LevelSelection::currentMap, 1) << "the first visit starts on map 1";
    EXPECT_EQ(engine.prefs().get_int("firsttimelevelselevtion"), 0);
    // Stored again so that the second visit does not depend on what the first one left in the key;
    // index 3 reopens as map 4.
    engine.prefs().set_int("currentmap", 3);
    open_menu();
    EXPECT_EQ(LevelSelection::currentMap, 4);
}

TEST_F(LevelChoice, TeamDeathmatchFillsTheLineUpThenLoadsOnceAfterTwoHundredFrames) {
    engine.prefs().set_int("unlockmode", 4);
    engine.prefs().set_int("mode", 1);
    open_menu();
    // Set after open_menu because the menu's start picks 1 or 2 itself. Two friends fill two rows
    // of team A; the three enemies fill team B.
    MainMenuManager::friendlyBots = 2;
    menu().CurrentPanelState = panelState::GunSelection;
    levels().StartTDMGamePlay();
    EXPECT_EQ(menu().CurrentPanelState, panelState::tdmstats);
    EXPECT_TRUE(shown(levels().teamPanel));
    auto rows_shown = [](const std::vector<Ref<GameObject>>& rows) {
        int n = 0;
        for (const auto& r : rows)
            n += r->active_self() ? 1 : 0;
        return n;
    };
    frames(61);  // 1 s
    EXPECT_EQ(rows_shown(levels().teamAPlayerDataHolder), 0);
    EXPECT_EQ(rows_shown(levels().teamBPlayerDataHolder), 1);
    frames(30);  // 1.5 s
    EXPECT_EQ(rows_shown(levels().teamAPlayerDataHolder), 1);
    frames(90);  // 3 s
    EXPECT_EQ(rows_shown(levels().teamAPlayerDataHolder), 2);
    EXPECT_EQ(rows_shown(levels().teamBPlayerDataHolder), 3);

    ASSERT_TRUE(tap("TdmStatsPanel/TdmPlayButton"));  // one frame of the bar
    levels().playtdmmode();                           // a second press changes nothing
    EXPECT_EQ(engine.prefs().get_int("tdmtutorial"), 3);
    // The tap already ran one frame, so this makes 199 and the next one is the 200th. Had the
    // second press restarted the count, the load would come late and the last check would fail.
    frames(198);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
    EXPECT_EQ(levels().startTimerText->text, "0 Sec...");
    EXPECT_TRUE(shown(levels().LoadingDailog));
    frames(1);  // the 200th frame fills the bar and loads
    EXPECT_EQ(engine.scenes().active_scene_name(), "TDM");
}

}  // namespace
}  // namespace sp::test
