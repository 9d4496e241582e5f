// The menu autopilot in the gun shop: it upgrades a category it can afford, equips what it
// bought, tries a locked gun now and then, and the match summaries carry the loadout.
#include <gtest/gtest.h>

#include "app/menu_run.h"
#include "app/menu_run_fixture.h"
#include "engine/core/engine.h"

namespace sp::app {
namespace {

class ShopPilotRun : public MenuRunFixture {
  protected:
    ShopPilotRun() : MenuRunFixture(5) {}

    // A returning player with money to spend and the shop's tour behind them.
    void returning_player(int coins, int gems) {
        PrefsStore& p = engine->prefs();
        p.set_int("FirstTime", 1);
        p.set_int("gun_tutorial", 3);
        for (const char* owned : {"Gun00", "Gun10", "Gun20", "Gun30", "Gun40"})
            p.set_int(owned, 1);
        p.set_int("Coins", coins);
        p.set_int("gems", gems);
    }
    std::vector<PlayedMatch> play(int matches) {
        std::vector<PlayedMatch> played;
        EXPECT_TRUE(load_menu());
        play_from_menu(*engine, {.matches = matches, .seconds = 1500, .report = false},
                       [&](const PlayedMatch& m) { played.push_back(m); });
        return played;
    }
};

TEST_F(ShopPilotRun, BuysTheBestRifleItCanAffordAndTakesItIntoTheMatch) {
    returning_player(9500, 0);
    const std::vector<PlayedMatch> played = play(1);
    ASSERT_EQ(played.size(), 1u);
    // Striker K (9000) is the dearest rifle the coins cover; the gem guns are out of reach.
    EXPECT_EQ(engine->prefs().get_int("Gun13"), 1);
    EXPECT_EQ(played[0].loadout[1], 3);
    EXPECT_EQ(engine->prefs().get_int("seconditem"), 3);
    EXPECT_EQ(played[0].loadout[0], 0);
    EXPECT_NE(summary_line(played[0], 0, 0).find(R"("loadout":[0,3,0,0,0])"), std::string::npos);
}

TEST_F(ShopPilotRun, AnUpgradedCategoryIsLeftAloneAndTheNextOneGetsTheMoney) {
    returning_player(2600, 0);            // and 500 from the day's reward
    engine->prefs().set_int("Gun11", 1);  // a rifle beyond the free one
    engine->prefs().set_int("seconditem", 1);
    const std::vector<PlayedMatch> played = play(1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].loadout[1], 1);
    // Snipers and SMGs cost more than 3100 coins; the Needle pistol (2500) is bought.
    EXPECT_EQ(engine->prefs().get_int("Gun02"), 1);
    EXPECT_EQ(played[0].loadout[0], 2);
}

TEST_F(ShopPilotRun, ALockedGunIsTriedOnceAndTheTrialIsNoMatch) {
    returning_player(0, 0);
    engine->prefs().set_int("Firsttimemode0", 3);
    engine->prefs().set_int("starting_tutorial", 1);
    // The first visit goes to the trial, the one after it plays.
    const std::vector<PlayedMatch> played = play(1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(engine->prefs().get_int("trygun"), 6) << "the first locked rifle";
    EXPECT_EQ(engine->prefs().get_int("tryonce"), 0);
    EXPECT_NE(played[0].summary.result, "undecided");
}

}  // namespace
}  // namespace sp::app
