// Campaign and minigun matches: start-up, the kill objective and the level bots.
#include <algorithm>

#include "match/match_fixture.h"
#include "store/saved_store.h"

namespace sp::test {
namespace {

using Level = MatchTest;

TEST_F(Level, CampaignStartSetsUpMapPlayerTextsAndMusic) {
    engine.prefs().set_int("MedKitCount", 3);
    engine.prefs().set_float("music", 0.4f);
    // currentMap is used directly as an index into maps, so 3 switches on the fourth object and
    // leaves the other five off.
    LevelSelection::currentMap = 3;
    GameManager& g = load();

    EXPECT_TRUE(shown(g.maps[3]));
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_FALSE(shown(g.maps[static_cast<size_t>(i)])) << "map object " << i;
    EXPECT_EQ(g.levelNumber->text, "LV : 1");
    EXPECT_TRUE(shown(Ref<GameObject>(g.levelNumber->game_object())));
    EXPECT_TRUE(shown(Ref<GameObject>(g.objcount->game_object())));
    EXPECT_EQ(g.rewardtxt->text, "You have to kill  enmies in the given time");
    // rfind with position 0 can match only at the very start, so this compares the beginning of
    // the text and leaves the rest open.
    EXPECT_EQ(g.Instructions->text.rfind("kill 5  enemies to complete this level...", 0), 0u);
    EXPECT_EQ(g.medKitsLeft, 5);

    // The player stands on the start point drawn in awake, its parent switched on.
    ASSERT_TRUE(g.PlayerStartingPos);
    EXPECT_EQ(g._activePlayer->transform().position(), g.PlayerStartingPos->transform().position());
    EXPECT_TRUE(shown(g._activePlayer));

    ASSERT_TRUE(g.gameMusic->clip);
    EXPECT_EQ(g.gameMusic->clip->name(), "level music");
    EXPECT_TRUE(g.gameMusic->loop);
    EXPECT_TRUE(g.gameMusic->is_playing());
    EXPECT_FLOAT_EQ(g.gameMusic->volume(), 0.4f);
    EXPECT_TRUE(g.gameMusic->ignore_listener_volume);
    EXPECT_TRUE(g.clicksound->ignore_listener_volume);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("MuteSound"), 1.0f);
    EXPECT_FLOAT_EQ(engine.service<AudioListener>().volume(), 1.0f);
}

TEST_F(Level, CampaignHidesControlsDuringTheInstructionsAndMinigunDoesNot) {
    GameManager& g = load();
    EXPECT_TRUE(shown(g.instructionpnl));
    EXPECT_FALSE(shown(g.controls));
    run_seconds(4.0);
    EXPECT_FALSE(shown(g.instructionpnl));
    EXPECT_TRUE(shown(g.controls));
    EXPECT_NE(std::find(played.begin(), played.end(), "letsgo"), played.end());

    // The start chooses its set-up by this static mode, so it is set before the second load. In
    // this mode the controls stay on behind the instructions, AutoAiming is off and the player has
    // 600 hit points.
    LevelSelection::currentMode = GameMode::MinigunFuryMode;
    GameManager& m = load();
    EXPECT_TRUE(shown(m.instructionpnl));
    EXPECT_TRUE(shown(m.controls));
    EXPECT_FALSE(m.playercamera->get_component<AutoAiming>()->enabled());
    EXPECT_FLOAT_EQ(m._activePlayer->get_component<playercontroller>()->hitpoints, 600.0f);
}

TEST_F(Level, LevelZeroWithFiveHundredPointsNeedsFiveKills) {
    GameManager& g = load();
    // A kill is worth 100 points, so the 500 points of this level make a target of 5.
    EXPECT_EQ(g.maxEnemies, 5);
    EXPECT_EQ(g.objcount->text, " 0 / 5");

    g.UpdateObjective();
    EXPECT_EQ(g.objcount->text, "1 / 5");
    g.UpdateObjective();
    EXPECT_EQ(g.objcount->text, "2 / 5");
    // The auto-fire suggestion comes 1.5 s after the second kill and freezes the game.
    run_seconds(1.4);
    EXPECT_FALSE(shown(g.autoshootPanel));
    run_seconds(0.2);
    EXPECT_TRUE(shown(g.autoshootPanel));
    EXPECT_TRUE(shown(g.autoShootpointer));
    EXPECT_EQ(engine.time().time_scale(), 0.0f);
    // The panel leaves the time scale at zero and nothing here closes it, so the test sets the
    // game running again before the remaining waits.
    engine.time().set_time_scale(1.0f);

    g.UpdateObjective();
    g.UpdateObjective();
    // The prize panel comes 7 s after a win, so 8 s without it shows that four kills started
    // nothing.
    run_seconds(8.0);
    EXPECT_FALSE(shown(g.rewardPanel)) << "four kills are not enough";
    EXPECT_FALSE(g.gamestopped);

    g.UpdateObjective();
    EXPECT_EQ(g.objcount->text, "5 / 5");
    // The victory banner comes 4 s after the last kill. With the 3.0 s run below this makes 7.05
    // s, just past the prize panel's 7 s.
    run_seconds(4.05);
    EXPECT_TRUE(shown(g.victorypenal));
    EXPECT_TRUE(g.gamestopped);
    EXPECT_FALSE(g.gameMusic->is_playing());
    EXPECT_FALSE(shown(g.cf2_penal));
    EXPECT_FALSE(shown(g.rewardPanel));
    run_seconds(3.0);
    EXPECT_FALSE(shown(g.victorypenal));
    EXPECT_TRUE(shown(g.rewardPanel)) << "the reward routine shows its panel 7 s after the win";
}

// One row of the suggestion table: autoshoot is the saved setting as 0 or 1, sniper goes into the
// director's issniper, and name labels the failure messages.
struct SuggestionCase {
    const char* name;
    int level;
    int autoshoot;
    bool sniper;
    bool expected;
};

TEST_F(Level, AutoFireSuggestionOnlyOnLevelZeroWithoutAutoFireOrSniper) {
    const SuggestionCase cases[] = {
        {"level 0", 0, 0, false, true},
        {"auto fire on", 0, 1, false, false},
        {"sniper held", 0, 0, true, false},
        {"level 1", 1, 0, false, false},
    };
    // Two entries give level 1 data of its own, and a target of five kills keeps the two kills in
    // each row from winning the match.
    level_points = {500, 500};
    for (const auto& c : cases) {
        engine.prefs().set_int("autoshoot", c.autoshoot);
        LevelSelection::currentLevel = c.level;
        GameManager& g = load();
        EXPECT_EQ(g.autoShoot, c.autoshoot == 1) << c.name;
        g.issniper = c.sniper;
        g.UpdateObjective();
        g.UpdateObjective();
        run_seconds(2.0);
        EXPECT_EQ(shown(g.autoshootPanel), c.expected) << c.name;
        EXPECT_EQ(engine.time().time_scale() == 0.0f, c.expected) << c.name;
        // The time scale belongs to the engine and not to the match, so a freeze left by one row
        // could carry over into the next.
        engine.time().set_time_scale(1.0f);
    }
}

TEST_F(Level, BotsStartedAtOnceFollowTheLevelBand) {
    // Levels 0 to 9 start two bots, 10 to 19 three and 20 to 60 four. 61 and -1 lie outside these
    // bands and keep the 7 that the scene has set.
    const std::pair<int, int> cases[] = {{0, 2},  {9, 2},  {10, 3}, {19, 3},
                                         {20, 4}, {60, 4}, {61, 7}, {-1, 7}};
    // 1000 points are ten kills, above the largest start of seven bots, so the kill target does
    // not cut the spawning short.
    level_points = std::vector<int>(62, 1000);
    for (auto [index, bots] : cases) {
        LevelSelection::currentLevel = index;
        GameManager& g = load([](GameManager& gm) { gm.activeEnemies = 7; });
        EXPECT_EQ(g.activeEnemies, bots) << "level " << index;
        // The bots come two seconds apart, so seven of them need 14 s and this waits 15.
        run_seconds(2.0 * bots + 1.0);
        EXPECT_EQ(g.spawnedEnemies, bots) << "level " << index;
        EXPECT_EQ(count_named("Bot(Clone)"), bots) << "level " << index;
    }
}

TEST_F(Level, StartBotsAppearTwoSecondsApartAtTheSpawnPoints) {
    LevelSelection::currentLevel = 10;  // three bots
    level_points = std::vector<int>(11, 1000);
    GameManager& g = load();
    const float start = now();
    std::vector<float> appeared;
    // Steps the engine and notes the time whenever the count changes. The third bot is due after 6
    // s, and running on to 12 s would catch a fourth.
    for (int last = 0; now() - start < 12.0f; engine.step())
        if (g.spawnedEnemies != last) {
            last = g.spawnedEnemies;
            appeared.push_back(now() - start);
        }
    ASSERT_EQ(appeared.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(appeared[i], 2.0f * static_cast<float>(i + 1), 0.02f) << "bot " << i;

    for (const auto& object : scene().objects()) {
        if (object->name() != "Bot(Clone)") continue;
        bool at_a_point = false;
        for (const auto& p : g.enemySpawnPoints)
            at_a_point |= object->transform().position() == p->transform().position();
        EXPECT_TRUE(at_a_point);
        EXPECT_EQ(object->transform().rotation(), glm::quat(1, 0, 0, 0));
    }
}

TEST_F(Level, BotsCreatedNeverExceedTheKillTarget) {
    level_points = {100};  // maxEnemies 1, while level 0 starts two bots
    GameManager& g = load();
    EXPECT_EQ(g.maxEnemies, 1);
    EXPECT_EQ(g.activeEnemies, 2);
    // A second bot would be due at 4 s, so 6 s is long enough to see that the target of one kill
    // holds it back.
    run_seconds(6.0);
    EXPECT_EQ(g.spawnedEnemies, 1);
    EXPECT_EQ(count_named("Bot(Clone)"), 1);
    g.SpawnEnemy(7.0f);  // the replacement request of a death
    run_seconds(8.0);
    EXPECT_EQ(count_named("Bot(Clone)"), 1);
}

TEST_F(Level, ADeathRequestsOneReplacementSevenSecondsLater) {
    GameManager& g = load();
    // Level 0's two bots appear after 2 and 4 s, so both are in before the replacement is
    // requested. The target of five leaves room for a third.
    run_seconds(5.0);
    ASSERT_EQ(g.spawnedEnemies, 2);
    g.SpawnEnemy(7.0f);
    run_seconds(6.9);
    EXPECT_EQ(g.spawnedEnemies, 2);
    run_seconds(0.2);
    EXPECT_EQ(g.spawnedEnemies, 3);
}

TEST_F(Level, DeathOutsideTeamDeathmatchLosesOnlyOnce) {
    GameManager& g = load();
    g.Death();
    // Both flags are set within the call itself; only the panel waits, for one second.
    EXPECT_TRUE(g.loosed);
    EXPECT_TRUE(g.gamestopped);
    run_seconds(0.9);
    EXPECT_FALSE(shown(g.gameLoosePanel));
    run_seconds(0.2);
    EXPECT_TRUE(shown(g.gameLoosePanel));
    EXPECT_EQ(engine.prefs().get_int("PlayerDeaths"), 0) << "deaths count in team deathmatch only";

    // Hidden by hand, so that a second loss, if this Death started one, would show it again.
    g.gameLoosePanel->set_active(false);
    g.Death();
    run_seconds(2.0);
    EXPECT_FALSE(shown(g.gameLoosePanel)) << "a lost match does not start the loss again";
}

}  // namespace
}  // namespace sp::test
