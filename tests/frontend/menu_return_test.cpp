// The menu's return from a match, its statistics and settings, the daily reward panel, and
// damaged saved choices.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "frontend/menu_fixture.h"
#include "services/analytics.h"

namespace sp::test {
namespace {

// Prepares saved preferences and the static LevelSelection choices as a match or an earlier
// session would leave them, then opens the menu and checks what it restored. That order matters,
// because the menu reads this state while it starts. The store lasts from one open_menu() to the
// next within a test, which the daily reward test uses and the damaged choices test undoes before
// each case.
class MenuReturn : public MenuSceneTest {
  protected:
    // A player with a few matches behind them, coming back through the next-level exit.
    void back_from_win(int won_level, int unlocked) {
        // Marks the player as not new, which keeps the first-run name prompt out of the way.
        engine.prefs().set_int("FirstTime", 1);
        engine.prefs().set_int("Firsttimemode0", 3);
        engine.prefs().set_int("firsttimelevelselevtion", 0);
        // The unlock key and the static currentMap count maps from one, while the saved currentmap
        // counts from zero. Map 2 is therefore saved as 1, and the three values must be changed
        // together.
        engine.prefs().set_int("UnlockLevels2Campaign", unlocked);
        engine.prefs().set_int("currentmap", 1);
        // This flag is what separates a won match from a plain return to the menu. HomeExit's test
        // leaves it unset and lands on the main panel.
        engine.prefs().set_int("levelcomplete", 1);
        LevelSelection::currentMode = GameMode::Campaign;
        LevelSelection::currentMap = 2;
        LevelSelection::currentLevel = won_level + 1;  // the match's next-level exit
        open_menu();
    }
};

TEST_F(MenuReturn, ANextLevelExitReopensTheShopOnTheLevelAfterTheOneWon) {
    const struct {
        const char* name;
        int won, unlocked, reopened;
    } cases[] = {
        {"newest level", 2, 3, 3},
        {"an earlier level replayed", 0, 6, 1},
        {"the last level", 59, 60, 59},
    };
    // Winning level 2 leaves currentLevel at 3, and the shop opens for 3. A replay of level 0 with
    // 6 unlocked gives 1, so the newest unlock does not take over. After level 59 the exit leaves
    // 60, which is brought back to the last level, 59.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        back_from_win(c.won, c.unlocked);
        EXPECT_EQ(LevelSelection::currentLevel, c.reopened);
        EXPECT_EQ(menu().CurrentPanelState, panelState::GunSelection);
        EXPECT_TRUE(shown(menu().gunSelection));
        EXPECT_FALSE(shown(menu().header));
        EXPECT_FALSE(shown(menu().mainMenuPanel));
        EXPECT_FALSE(shown(menu().LevelSelectionpanel));
        // The menu uses the flag up, so the next start does not open the shop again for the same
        // win.
        EXPECT_EQ(engine.prefs().get_int("levelcomplete"), 0);
    }
}

TEST_F(MenuReturn, AHomeExitOpensTheMainPanel) {
    engine.prefs().set_int("FirstTime", 1);
    // A level other than zero, so that a menu start which reset the choice would be noticed.
    LevelSelection::currentLevel = 4;
    open_menu();
    EXPECT_EQ(menu().CurrentPanelState, panelState::MainMenu);
    EXPECT_TRUE(shown(menu().mainMenuPanel));
    EXPECT_TRUE(shown(menu().menu_player));
    EXPECT_EQ(LevelSelection::currentLevel, 4);
}

TEST_F(MenuReturn, EveryStartSendsTheMenusEventsAndPicksTheTeamLineUp) {
    open_menu();
    const auto& events = engine.service<Analytics>().events();
    // Searches by name only, so neither the order of the events nor repeated ones affect the
    // result.
    auto sent = [&](std::string_view name) {
        for (const auto& e : events)
            if (e.name == name) return true;
        return false;
    };
    EXPECT_TRUE(sent("Main Menu"));
    EXPECT_TRUE(sent("MainMenu"));
    // The spelling is part of the event name as it is sent, so correcting it here alone would
    // break the match.
    EXPECT_TRUE(sent("CompaignModeSelected")) << "the restored mode reports itself";
    EXPECT_TRUE(sent("War Streets"));
    EXPECT_EQ(engine.application().sleep_timeout(), Application::kNeverSleep);
}

TEST(WinRatio, TruncatedPercentOfTeamWins) {
    const struct {
        int wins, losses;
        const char* text;
    } cases[] = {{0, 0, "0%"},   {2, 1, "66%"}, {1, 2, "33%"},
                 {1, 0, "100%"}, {0, 5, "0%"},  {199, 1, "99%"}};
    for (const auto& c : cases)
        EXPECT_EQ(MainMenuManager::win_ratio_text(c.wins, c.losses), c.text)
            << c.wins << "/" << c.losses;
}

TEST_F(MenuReturn, TheStatisticsViewShowsTheSavedCounters) {
    engine.prefs().set_int("HeadshotKills", 12);
    engine.prefs().set_int("EnemyBotsKilled", 40);
    engine.prefs().set_int("TDMWins", 2);
    engine.prefs().set_int("TDMLoose", 1);
    engine.prefs().set_int("MaxKillStreak", 5);
    engine.prefs().set_string("PlayerName", "Zuvudu");
    open_menu();
    ASSERT_TRUE(tap("MainMenuPanel/Buttons/StatsButton"));
    EXPECT_TRUE(shown(menu().profileViewPanel));
    EXPECT_EQ(menu().headshotText->text, "12");
    EXPECT_EQ(menu().enemiesKilledText->text, "40");
    // Two wins out of three team matches are 66.67 percent, cut down to 66.
    EXPECT_EQ(menu().WinLooseRatio->text, "66%");
    EXPECT_EQ(menu().MaxKillStreak->text, "5");
    EXPECT_EQ(menu().playerNameText->text, "Zuvudu");

    ASSERT_TRUE(tap("ProfileViewPanel/Box/Avatars/Avatar 2"));
    // The choice is written under two keys, and both have to agree after one tap.
    EXPECT_EQ(engine.prefs().get_int("avatar"), 2);
    EXPECT_EQ(engine.prefs().get_int("PlayerAvatar"), 2);
    EXPECT_EQ(menu().avatar->sprite, "avatar_2");
    ASSERT_TRUE(tap("ProfileViewPanel/Box/SaveProfile"));
    EXPECT_FALSE(shown(menu().profileViewPanel));
    EXPECT_EQ(engine.prefs().get_string("PlayerName"), "Zuvudu") << "nothing typed, name kept";
    // The panel is closed by now, so the field is filled and the operation called directly instead
    // of through taps.
    menu().playerName->set_text("Darev");
    menu().SetProfile();
    EXPECT_EQ(engine.prefs().get_string("PlayerName"), "Darev");
}

TEST_F(MenuReturn, TheSlidersStoreTheSettings) {
    open_menu();
    menu().soundsliderobj->set_value(0.6f);
    menu().musicsliderobj->set_value(0.3f);
    menu().sensitivitysliderobj->set_value(0.8f);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("MuteSound"), 0.6f);
    // The sound slider acts on the listener as well as on the store, so the change is heard
    // without restarting the menu.
    EXPECT_FLOAT_EQ(engine.service<AudioListener>().volume(), 0.6f);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("music"), 0.3f);
    EXPECT_FLOAT_EQ(menu().music->volume(), 0.3f);
    // Music has its own slider and must not be scaled by the listener too. Otherwise a music
    // setting of 0.3 with sound at 0.6 would play at 0.18.
    EXPECT_TRUE(menu().music->ignore_listener_volume);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("senstivity"), 0.8f);
}

TEST_F(MenuReturn, TheDailyRewardOpensOnTheFirstStartOfADayAndPaysOnce) {
    open_menu(true);
    ASSERT_TRUE(shown(widget("DailyReward/DailyRewardPanel")));
    ASSERT_TRUE(tap("DailyReward/DailyRewardPanel/Box/ClaimDailyButton"));
    EXPECT_EQ(engine.prefs().get_int("Coins"), 500 + 500);
    EXPECT_EQ(engine.prefs().get_int("gems"), 30);
    EXPECT_EQ(menu().playerCoins->text, "1000");
    // The claim button can no longer be tapped after paying, and the unchanged balance confirms
    // that the second attempt added nothing.
    EXPECT_FALSE(tap("DailyReward/DailyRewardPanel/Box/ClaimDailyButton"));
    EXPECT_EQ(engine.prefs().get_int("Coins"), 1000);

    open_menu(true);
    EXPECT_FALSE(shown(widget("DailyReward/DailyRewardPanel"))) << "once a day";
    // Reopening on the same day showed no panel, so the clock is moved on. The second day's reward
    // is larger, and 1000 + 1500 gives 2500.
    engine.service<WallClock>().advance_days(1);
    open_menu(true);
    ASSERT_TRUE(shown(widget("DailyReward/DailyRewardPanel")));
    ASSERT_TRUE(tap("DailyReward/DailyRewardPanel/Box/ClaimDailyButton"));
    EXPECT_EQ(engine.prefs().get_int("Coins"), 1000 + 1500);
}

// Saved choices that are out of range or of the wrong kind.
TEST_F(MenuReturn, DamagedChoicesAreClampedWithALogLine) {
    // The damage and check entries are plain function pointers, so their lambdas cannot capture
    // the fixture. That is why the checks go through prefs() and the static instances.
    const struct {
        const char* name;
        void (*damage)(PrefsStore&);
        const char* logged;
        void (*check)();
    } cases[] = {
        {"avatar above", [](PrefsStore& p) { p.set_int("avatar", 99); }, "avatar",
         [] { EXPECT_EQ(prefs().get_int("avatar"), 3); }},
        {"avatar negative", [](PrefsStore& p) { p.set_int("avatar", -5); }, "avatar",
         [] { EXPECT_EQ(MainMenuManager::_instane->avatar->sprite, "avatar_0"); }},
        {"avatar of another kind", [](PrefsStore& p) { p.set_string("avatar", "two"); },
         "not a whole number",
         [] { EXPECT_EQ(MainMenuManager::_instane->avatar->sprite, "avatar_0"); }},
        {"tab above", [](PrefsStore& p) { p.set_int("textcolor", 7); }, "textcolor",
         [] { EXPECT_EQ(prefs().get_int("textcolor"), 1); }},
        {"map above", [](PrefsStore& p) { p.set_int("currentmap", 9); }, "currentmap",
         [] { EXPECT_EQ(LevelSelection::currentMap, 5); }},
        {"map negative", [](PrefsStore& p) { p.set_int("currentmap", -3); }, "currentmap",
         [] { EXPECT_EQ(LevelSelection::currentMap, 1); }},
        {"mode above", [](PrefsStore& p) { p.set_int("mode", 5); }, "mode",
         [] { EXPECT_EQ(LevelSelection::currentMode, GameMode::Campaign); }},
        {"unlock negative",
         [](PrefsStore& p) {
             p.set_int("UnlockLevels1Campaign", -4);
             // Selects the first map, the one whose unlock count was damaged on the line above.
             p.set_int("currentmap", 0);
         },
         "UnlockLevels1Campaign",
         [] {
             // Rebuilds the level buttons from the damaged count. The -4 has to become 0, which
             // still leaves level 0 selected and its button usable.
             LevelSelection::_instance->CheckLockedLevels();
             EXPECT_EQ(LevelSelection::unlockLevels, 0);
             EXPECT_EQ(LevelSelection::currentLevel, 0);
             EXPECT_TRUE(LevelSelection::_instance->levelButtons[0]->interactable);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the previous case's damage. The three values after it must then be written again,
        // or each case would start as a first run.
        engine.prefs().delete_all();
        engine.prefs().set_int("FirstTime", 1);
        engine.prefs().set_int("Firsttimemode0", 3);
        engine.prefs().set_int("firsttimelevelselevtion", 0);
        c.damage(engine.prefs());
        // Cleared right before the menu opens, so a matching line can only come from this case.
        engine.log().clear();
        open_menu();
        // Runs before the log is searched, because the unlock case causes its rebuild inside the
        // check.
        c.check();
        EXPECT_TRUE(logged(c.logged));
    }
}

TEST_F(MenuReturn, ALockedModeInTheStoreFallsBackToTheCampaign) {
    engine.prefs().set_int("mode", 2);  // the minigun mode, never unlocked
    open_menu();
    // The value 2 names an existing mode, so a range check alone would accept it. The lock is
    // tested separately and has its own log line.
    EXPECT_EQ(LevelSelection::currentMode, GameMode::Campaign);
    EXPECT_TRUE(logged("still locked"));
}

}  // namespace
}  // namespace sp::test
