// Playing from the menu: the menu pilot's touches reach each match, and the menu reopens on
// the level after the one won.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/menu_pilot.h"
#include "app/menu_run.h"
#include "app/menu_run_fixture.h"
#include "app/run_exe.h"
#include "content/gun_catalogue.h"
#include "engine/core/engine.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "store/keys.h"

namespace sp::app {
namespace {

// Starts each test with the menu scene already open. The base SetUp has to run first because
// load_menu() can load just those scenes that register_game_scenes has put in the registry, and a
// failed load ends the test before its body runs.
class MenuRun : public MenuRunFixture {
  protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        ASSERT_TRUE(load_menu());
    }
};

TEST_F(MenuRun, TwoCampaignLevelsArePlayedFromTheMenuAndItReopensOnTheNext) {
    std::vector<PlayedMatch> played;
    // The callback copies each PlayedMatch out as its match ends, so the checks below can index
    // them by order of play. The return value is checked with ASSERT because played[0] and
    // played[1] would be out of range after a shorter run.
    const int n = play_from_menu(*engine, {.matches = 2, .seconds = 1200, .report = false},
                                 [&](const PlayedMatch& m) { played.push_back(m); });
    ASSERT_EQ(n, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(played[i].summary.result, "won") << i;
        EXPECT_EQ(played[i].mode, GameMode::Campaign);
        EXPECT_EQ(played[i].map, 1);
        EXPECT_EQ(played[i].level, i) << "the second match is the level after the first";
    }
    const PrefsStore& store = engine->prefs();
    // Winning levels 0 and 1 must leave 2 here, the same index that currentLevel shows once the
    // menu is back.
    EXPECT_EQ(store.get_int("UnlockLevels1Campaign"), 2);
    EXPECT_EQ(store.get_int("unlockmode"), 2);
    EXPECT_EQ(store.get_int("daily.streak"), 1) << "the calendar's first day was claimed";
    EXPECT_EQ(store.get_int("gun_tutorial"), 3) << "the shop's first visit was gone through";
    EXPECT_GE(store.get_int("gems"), 30 + 2 * 3);
    // What the shop's pilot spent on guns counts with what is left.
    int spent = 0;
    // Adds up the coin prices of the guns now owned. Index 0 is skipped, as are guns priced in
    // gems, since those take nothing from the coin balance. The purse plus this sum must then
    // exceed 3000, whatever the pilot chose to buy.
    for (const GunData& gun : load_gun_catalogue().guns)
        if (gun.index > 0 && !gun.price.with_gems &&
            store.get_int(keys::gun(gun.category, gun.index)) == 1)
            spent += gun.price.coins;
    EXPECT_GT(store.get_int("Coins") + spent, 500 + 500 + 2 * 1000);

    // Back in the menu, which reopens the shop on the level after the last one won.
    engine->run_frames(2);
    // The pointer is dereferenced on the next line, so a menu that did not come back must stop the
    // test here.
    ASSERT_TRUE(MainMenuManager::_instane);
    EXPECT_EQ(MainMenuManager::_instane->CurrentPanelState, panelState::GunSelection);
    EXPECT_EQ(LevelSelection::currentLevel, 2);
    EXPECT_EQ(store.get_int("levelcomplete"), 0);
}

TEST(MenuSummaryLine, HoldsTheMatchAndTheBalances) {
    PlayedMatch m;
    m.summary.result = "won";
    m.summary.kills = 3;
    m.mode = GameMode::MinigunFuryMode;
    m.map = 2;
    m.level = 4;
    // Printed with two decimals, so 61.238 becomes 61.24. Deaths and headshots are left unset and
    // must print as 0, while the balances come from the arguments 1200 and 40, not from the match.
    m.seconds = 61.238;
    m.loadout = {1, 2, 0, 1, 2};
    EXPECT_EQ(summary_line(m, 1200, 40),
              R"({"result":"won","mode":"MinigunFuryMode","map":2,"level":4,"kills":3,)"
              R"("deaths":0,"headshots":0,"coins":1200,"gems":40,"seconds":61.24,)"
              R"("loadout":[1,2,0,1,2]})");
}

TEST(MenuExecutable, StartsInTheMenuAndPlaysTheAskedNumberOfMatches) {
    auto dir =
        std::filesystem::temp_directory_path() / ("sp-app-test-menu-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string out;
    ASSERT_EQ(run("--headless --seconds 1 --data-dir " + dir.string(), &out), 0);
    EXPECT_NE(out.find("scene MainMenu"), std::string::npos) << out;
    // Uses the directory the first run left behind. That run had no autoplay, so no level was won
    // and this one still begins at level 0.
    ASSERT_EQ(run("--headless --autoplay --matches 1 --seed 3 --data-dir " + dir.string(), &out),
              0);
    EXPECT_NE(out.find(R"({"result":"won","mode":"Campaign","map":1,"level":0,)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Done after 1 matches"), std::string::npos) << out;
    EXPECT_EQ(run("--headless --matches 2 --data-dir " + dir.string()), 2) << "needs --autoplay";
    EXPECT_EQ(run("--headless --autoplay --matches 2 --mode tdm --data-dir " + dir.string()), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sp::app
