// The director's heads-up display: ammo counter, kill streaks, kill notices, the grenade
// button and the loading bar.
#include "match/match_fixture.h"

namespace sp::test {
namespace {

using Hud = MatchTest;

// "NoAmmo" needs both numbers used up: 0/5 and 5/0 still print as clip and reserve in white, while
// a clip of -1 with no reserve counts as empty. The red text, the zerobullats flag and the
// change-gun hint go together.
TEST_F(Hud, AmmoCounterShowsClipAndReserveOrNoAmmo) {
    struct Case {
        int bullets, ammo;
        const char* text;
        glm::vec4 color;
        bool out_of_ammo;
    };
    const Case cases[] = {
        {0, 5, "0/5", {1, 1, 1, 1}, false},    {30, 90, "30/90", {1, 1, 1, 1}, false},
        {5, 0, "5/0", {1, 1, 1, 1}, false},    {0, 0, "NoAmmo", {1, 0, 0, 1}, true},
        {-1, 0, "NoAmmo", {1, 0, 0, 1}, true},
    };
    GameManager& g = load();
    for (const auto& c : cases) {
        g.UpdateAmmoText(c.bullets, c.ammo);
        EXPECT_EQ(g.ammo_text->text, c.text) << c.bullets << "/" << c.ammo;
        EXPECT_EQ(g.ammo_text->color, c.color) << c.bullets << "/" << c.ammo;
        EXPECT_EQ(g.zerobullats, c.out_of_ammo) << c.bullets << "/" << c.ammo;
        EXPECT_EQ(shown(g.changeguntext), c.out_of_ammo) << c.bullets << "/" << c.ammo;
    }
}

TEST_F(Hud, StreakOfFivePlaysTheThirdSoundAndRestartsAtZero) {
    GameManager& g = load();
    // Drops any sounds recorded during the match start, since the list is compared whole further
    // down.
    played.clear();
    std::vector<std::string> texts;
    for (int kill = 1; kill <= 5; ++kill) {
        // The caller raises killStreak and then calls CheckKillStreak, which shows the count and
        // sets it back to zero at five.
        g.killStreak += 1;
        g.CheckKillStreak();
        EXPECT_EQ(shown(g.kill_Streak_Obj), kill >= 3) << "kill " << kill;
        texts.push_back(
            g.kill_Streak_Obj->transform().child(0)->game_object().get_component<Text>()->text);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"streak3", "streak4", "streak5"}));
    EXPECT_EQ(texts.back(), "5");
    EXPECT_EQ(g.killStreak, 0);
    // The fifth kill shows its 5 and plays its sound but is not recorded: the count is back at
    // zero and the best stays at the 4 of the kill before.
    EXPECT_EQ(g.matchMaxStreak, 4);
    EXPECT_EQ(engine.prefs().get_int("MaxKillStreak"), 4);

    // A second run of kills never records more than 4 either.
    for (int kill = 1; kill <= 7; ++kill) {
        g.killStreak += 1;
        g.CheckKillStreak();
    }
    // Seven more kills are a run of five, which restarts the count, and two more, so 2 is left.
    EXPECT_EQ(g.killStreak, 2);
    EXPECT_EQ(g.matchMaxStreak, 4);
    EXPECT_EQ(engine.prefs().get_int("MaxKillStreak"), 4);
}

TEST_F(Hud, ThePlayersDeathHidesTheStreak) {
    GameManager& g = load();
    g.killStreak = 3;
    g.CheckKillStreak();
    ASSERT_TRUE(shown(g.kill_Streak_Obj));
    g.killStreak = 0;
    g.CheckKillStreak();
    EXPECT_FALSE(shown(g.kill_Streak_Obj));
    EXPECT_EQ(engine.prefs().get_int("MaxKillStreak"), 3);
}

TEST_F(Hud, KillNoticeHidesOnePointFiveSecondsAfterEachNotice) {
    GameManager& g = load();
    g.SetKillNameText("Blaze");
    EXPECT_TRUE(shown(g.killNameText));
    EXPECT_EQ(g.killTextName->text, "Your Team Killed : Blaze");
    run_seconds(1.0);
    g.SetKillNameText("Ben");
    EXPECT_EQ(g.killTextName->text, "Your Team Killed : Ben");
    // At 1.6 s the first notice's own 1.5 s timer has run out, although the second notice, shown
    // at 1.0 s, would by itself have lasted until 2.5 s.
    run_seconds(0.6);
    EXPECT_FALSE(shown(g.killNameText)) << "the first notice's hide is not cancelled";
}

TEST_F(Hud, GrenadeButtonFollowsTheGrenadeCountEveryFrame) {
    GameManager& g = load();
    EXPECT_EQ(engine.prefs().get_int("GrenadeCount"), 2);
    EXPECT_TRUE(shown(g.grnadebutton));
    // Only the saved count changes here and the director is not called, so the button has to
    // follow by reading the key during the frame.
    engine.prefs().set_int("GrenadeCount", 0);
    frames(1);
    EXPECT_FALSE(shown(g.grnadebutton));
    engine.prefs().set_int("GrenadeCount", 1);
    frames(1);
    EXPECT_TRUE(shown(g.grnadebutton));
}

TEST_F(Hud, LoadingBarFollowsTheSceneLoad) {
    engine.scenes().add_scene("MainMenu", [](Scene&) {});
    GameManager& g = load();
    g.asyncLevelLoad = engine.scenes().load_scene_async("MainMenu");
    ASSERT_TRUE(g.asyncLevelLoad);
    // The bar shows the progress as the frame found it, clamped, with a whole percentage.
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        // Read before the frame, because the load moves on by a tenth in each frame and a later
        // reading would be one step ahead of the bar.
        const float before = g.asyncLevelLoad->progress();
        frames(1);
        EXPECT_FLOAT_EQ(g.loadingBar->fill_amount(), before);
        texts.push_back(g.loadingText->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"0%", "10%", "20%", "30%"}));
}

TEST_F(Hud, LoadingBarWithoutItsWidgetsLogsAndCarriesOn) {
    engine.scenes().add_scene("MainMenu", [](Scene&) {});
    // Only the bar is taken away and loadingText stays, so the empty text below shows that the
    // percentage is skipped too. Three frames give one log line, not three.
    GameManager& g = load([](GameManager& gm) { gm.loadingBar.reset(); });
    g.asyncLevelLoad = engine.scenes().load_scene_async("MainMenu");
    frames(3);
    EXPECT_EQ(engine.log().count("Async not loaded!"), 1);
    EXPECT_EQ(g.loadingText->text, "");
}

}  // namespace
}  // namespace sp::test
