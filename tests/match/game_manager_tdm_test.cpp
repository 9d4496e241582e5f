// Team deathmatch: start-up, team points, the score check and headshots.
#include "match/match_fixture.h"

namespace sp::test {
namespace {

class Tdm : public MatchTest {
  protected:
    // The base set-up goes first, so the mode and the saved map chosen here are the ones a load
    // finds.
    void SetUp() override {
        MatchTest::SetUp();
        LevelSelection::currentMode = GameMode::TDM;
        engine.prefs().set_int("currentmap", 2);
    }
};

TEST_F(Tdm, StartShowsTheSavedMapADrawAndPlacesThePlayer) {
    MainMenuManager::tdmPoints = 250;  // the menu's value; the match sets 200
    GameManager& g = load();
    // The map object comes from the saved currentmap, used as an index as it stands: 2 gives
    // maps[2].
    EXPECT_TRUE(shown(g.maps[2])) << "team deathmatch counts maps 0..4";
    EXPECT_FALSE(shown(g.maps[3]));
    EXPECT_TRUE(g.isTdm);
    EXPECT_EQ(g.totalScore, 200);
    EXPECT_EQ(MainMenuManager::tdmPoints, 200);
    EXPECT_EQ(g.tdmCurrentStatus->text, "Draw");
    EXPECT_EQ(g.tdmCurrentStatus->color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(g.playerPointsText->text, "0");
    EXPECT_EQ(g.enemyPointsText->text, "0");
    EXPECT_TRUE(shown(g.tdmScore));
    EXPECT_FALSE(shown(g.healthPanel));
    EXPECT_TRUE(shown(g.instructionpnl));
    EXPECT_FALSE(shown(g.controls));
    EXPECT_EQ(
        g.Instructions->text.rfind("You have to kill maximum enmies in the given time....", 0), 0u);
    ASSERT_TRUE(g.gameMusic->clip);
    EXPECT_EQ(g.gameMusic->clip->name(), "tdm music");
    EXPECT_TRUE(g.gameMusic->is_playing());

    ASSERT_EQ(g.spawnPoints.size(), 3u);
    // Which of the three points the player gets is left open; standing exactly on one of them is
    // enough.
    bool on_a_point = false;
    for (const auto& p : g.spawnPoints)
        on_a_point |= g._activePlayer->transform().position() == p->transform().position();
    EXPECT_TRUE(on_a_point);
    EXPECT_TRUE(shown(g._activePlayer));
    EXPECT_EQ(g.spawnedEnemies, 0) << "no level bots in team deathmatch";
    EXPECT_TRUE(engine.service<Analytics>().events().empty());
}

TEST_F(Tdm, TwentyKillsByThePlayersTeamWin) {
    GameManager& g = load();
    // Tagged as an enemy so that the end of the match has something to hide.
    GameObject& bot = scene().create("EnemyBot");
    bot.set_tag("Enemy");
    // Ten points a kill: 19 kills are 190, one kill short of the 200 that ends the match.
    for (int i = 0; i < 19; ++i)
        g.AddEnemiesKilled();
    EXPECT_EQ(g.playerScore, 190);
    EXPECT_EQ(g.userPoints, 19);
    EXPECT_EQ(g.playerPointsText->text, "190");
    EXPECT_EQ(g.tdmCurrentStatus->text, "Winning");
    EXPECT_EQ(g.tdmCurrentStatus->color, glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(g.gamestopped);
    EXPECT_FALSE(shown(g.gameWinPanelTDM));

    // The score check runs inside this call, so the panel, the saved counters and the muting are
    // checked without running a frame.
    g.AddEnemiesKilled();
    EXPECT_TRUE(g.gamestopped);
    EXPECT_TRUE(shown(g.gameWinPanelTDM));
    EXPECT_FALSE(shown(g.gameLoosePanelTDM));
    EXPECT_EQ(engine.prefs().get_int("TDMWins"), 1);
    EXPECT_EQ(engine.prefs().get_int("EnemyBotsKilled"), 20);
    EXPECT_FALSE(g.gameMusic->is_playing());
    EXPECT_TRUE(g.streakSource->mute) << "every audio source is muted";
    EXPECT_FALSE(bot.active_self()) << "every enemy is hidden";
}

TEST_F(Tdm, ThePlayersDeathGivesTheEnemyTenPoints) {
    GameManager& g = load();
    g.Death();
    EXPECT_EQ(g.enemyScore, 10);
    EXPECT_EQ(g.enemyPoints, 1);
    EXPECT_EQ(g.enemyPointsText->text, "10");
    EXPECT_EQ(engine.prefs().get_int("PlayerDeaths"), 1);
    EXPECT_TRUE(logged("Enemy Score Added"));
    EXPECT_EQ(g.tdmCurrentStatus->text, "Losing");
    EXPECT_EQ(g.tdmCurrentStatus->color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(g.loosed) << "a team deathmatch death is no loss";

    // One kill makes it 10 to 10, and an equal score reads as a draw again, as at the start.
    g.AddEnemiesKilled();
    EXPECT_EQ(g.tdmCurrentStatus->text, "Draw");
}

TEST_F(Tdm, TwentyKillsByTheEnemyTeamLose) {
    GameManager& g = load();
    // Lost team mates and the player's own deaths give ten points each, so ten of both make 200,
    // while their two saved statistics are kept apart.
    for (int i = 0; i < 10; ++i)
        g.AddPlayerKilled();
    for (int i = 0; i < 10; ++i)
        g.Death();
    // The text was written before the points were cleared, so 200 stays on the screen while
    // enemyScore is back at 0.
    EXPECT_EQ(g.enemyPointsText->text, "200");
    EXPECT_EQ(g.enemyScore, 0) << "the end of the match clears the team points";
    EXPECT_TRUE(g.gamestopped);
    EXPECT_TRUE(shown(g.gameLoosePanelTDM));
    EXPECT_FALSE(shown(g.gameWinPanelTDM));
    EXPECT_EQ(engine.prefs().get_int("TDMLoose"), 1);
    EXPECT_EQ(engine.prefs().get_int("FriendlyBotsKilled"), 10);
    EXPECT_EQ(engine.prefs().get_int("PlayerDeaths"), 10);
}

TEST_F(Tdm, WhenBothTeamsReachTheTotalThePlayersTeamWins) {
    GameManager& g = load();
    // In play the first team to reach the total ends the match, so a tie at 200 has to be set
    // directly. The win is decided before the loss.
    g.playerScore = 200;
    g.enemyScore = 200;
    g.UpdateScore();
    EXPECT_TRUE(shown(g.gameWinPanelTDM));
    EXPECT_FALSE(shown(g.gameLoosePanelTDM));
    EXPECT_EQ(engine.prefs().get_int("TDMLoose"), 0);
}

TEST_F(Tdm, HeadshotsCountAsStatisticsAndShowTheImageForOnePointFiveSeconds) {
    GameManager& g = load();
    g.AddHeadShots();
    EXPECT_EQ(g.headShots, 1);
    EXPECT_EQ(engine.prefs().get_int("HeadshotKills"), 1);
    EXPECT_EQ(GameManager::headshotLvlScore, 0);
    EXPECT_TRUE(shown(g.headShotImage));
    run_seconds(1.0);
    g.AddHeadShots();  // cancels the pending hide
    // The hide that clears the headshot image clears this one too, so it is switched on by hand to
    // show it.
    g.KillShotImage->set_active(true);
    // The second headshot, at 1.0 s, moves the hide to 2.5 s: the image is still shown at 2.0 s
    // and gone at 2.6 s.
    run_seconds(1.0);
    EXPECT_TRUE(shown(g.headShotImage));
    run_seconds(0.6);
    EXPECT_FALSE(shown(g.headShotImage));
    EXPECT_FALSE(shown(g.KillShotImage));
    EXPECT_EQ(engine.prefs().get_int("HeadshotKills"), 2);
}

TEST_F(Tdm, ASavedMapOutsideTheFiveFallsBackToMapZero) {
    // Valid saved numbers run from 0 to 4, so 7 is logged and replaced by 0.
    engine.prefs().set_int("currentmap", 7);
    GameManager& g = load();
    EXPECT_TRUE(shown(g.maps[0]));
    EXPECT_TRUE(logged("saved currentmap 7 is not a map"));
}

using Headshots = MatchTest;

TEST_F(Headshots, OutsideTeamDeathmatchTheyCountForTheLevelOnly) {
    GameManager& g = load();
    g.AddHeadShots();
    g.AddHeadShots();
    // headshotLvlScore is static and separate from the director's own headShots. The mode decides
    // which of them a headshot raises, and HeadshotKills is saved only in team deathmatch.
    EXPECT_EQ(GameManager::headshotLvlScore, 2);
    EXPECT_EQ(g.headShots, 0);
    EXPECT_EQ(engine.prefs().get_int("HeadshotKills"), 0);
    EXPECT_TRUE(shown(g.headShotImage));
}

}  // namespace
}  // namespace sp::test
