// Scene start: the first-match cutscene, the analytics of a level start, the grenade grant and
// the fallbacks for missing or bad scene data.
#include "match/match_fixture.h"

namespace sp::test {
namespace {

using Start = MatchTest;

TEST_F(Start, FreshInstallsFirstCampaignMatchOnMapOnePlaysTheCutscene) {
    // Without this key the start takes the match for the first one. It then writes 3, so the next
    // start skips the cutscene.
    engine.prefs().delete_key("Firsttimemode0");
    GameManager& g = load();
    EXPECT_EQ(engine.prefs().get_int("Firsttimemode0"), 3);
    EXPECT_TRUE(g.donotgivereward);
    EXPECT_TRUE(shown(g.cutscene));
    EXPECT_FALSE(shown(g.playercamera));
    EXPECT_FALSE(shown(g.controls));
    EXPECT_FALSE(shown(g.crosshair));
    EXPECT_EQ(g.rewardText->text.rfind("I am Darev a Spy from special forces.", 0), 0u);
    // None of the usual start: no level data, no level bots, no level events, no instructions.
    EXPECT_FALSE(shown(g.instructionpnl));
    EXPECT_EQ(g.rewardtxt->text, "");
    EXPECT_TRUE(engine.service<Analytics>().events().empty());

    // Runs of 25.2 and 0.2 s place the end of the cutscene between 25.2 and 25.4 s. No bot may be
    // counted before it.
    run_seconds(25.2);
    EXPECT_TRUE(shown(g.cutscene));
    EXPECT_EQ(g.spawnedEnemies, 0);
    run_seconds(0.2);
    EXPECT_FALSE(shown(g.cutscene));
    EXPECT_FALSE(shown(g.UItoof));
    EXPECT_TRUE(shown(g.controls));
    EXPECT_TRUE(shown(g.crosshair));
    EXPECT_TRUE(shown(g.playercamera));
    EXPECT_TRUE(g._activePlayer->active_self());
    EXPECT_EQ(g._activePlayer->transform().position(), g.playerpos->transform().position());
    EXPECT_EQ(g.maxEnemies, 1);
    EXPECT_EQ(g.objcount->text, " 0 / 1");
    EXPECT_EQ(g.levelNumber->text, "LV : 1");
    // Two runners are created but spawnedEnemies rises by one only, in line with the target of a
    // single kill.
    EXPECT_EQ(count_named("Runner(Clone)"), 2);
    EXPECT_EQ(g.spawnedEnemies, 1);
    // The director writes 100 into the level data itself, and at 100 points a kill that gives the
    // target of 1.
    EXPECT_EQ(g.level->levelPoints[0], 100);

    run_seconds(5.1);
    EXPECT_TRUE(g.girlsanimator->is_in_state("Walk"));

    // One kill wins this match.
    g.UpdateObjective();
    run_seconds(7.1);
    EXPECT_TRUE(shown(g.rewardPanel));
}

// Each row breaks one condition of the cutscene: the first has the key stored, the second another
// saved map, and the last two another mode. All of them get the usual start with its instructions.
TEST_F(Start, NoCutsceneOnALaterMatchOrAnotherMapOrMode) {
    struct Case {
        const char* name;
        int first_time;  // -1: absent
        int saved_map;
        GameMode mode;
    };
    const Case cases[] = {
        {"cutscene seen", 3, 0, GameMode::Campaign},
        {"map 2", -1, 1, GameMode::Campaign},
        {"minigun", -1, 0, GameMode::MinigunFuryMode},
        {"team deathmatch", -1, 0, GameMode::TDM},
    };
    for (const auto& c : cases) {
        if (c.first_time < 0)
            engine.prefs().delete_key("Firsttimemode0");
        else
            engine.prefs().set_int("Firsttimemode0", c.first_time);
        engine.prefs().set_int("currentmap", c.saved_map);
        LevelSelection::currentMode = c.mode;
        GameManager& g = load();
        EXPECT_FALSE(shown(g.cutscene)) << c.name;
        EXPECT_FALSE(g.donotgivereward) << c.name;
        EXPECT_TRUE(shown(g.instructionpnl)) << c.name;
        // The default of 1 stands for an absent key. A start without the cutscene must leave the
        // key as it found it: absent stays absent and 3 stays 3.
        EXPECT_EQ(engine.prefs().get_int("Firsttimemode0", 1), c.first_time < 0 ? 1 : 3) << c.name;
    }
}

TEST_F(Start, LevelStartSendsTheEventsOfItsMap) {
    // Maps 1 to 5 use rows 0 to 4. The progression name keeps its spaces, while the event name
    // joins the words and sets underscores between its parts, so "Terror slums" becomes
    // "Terrorslums".
    const std::pair<const char*, const char*> maps[] = {
        {"Level 3 Start Map War StreetsModeCampaign", "Level_3StartMap_WarStreetsModeCampaign"},
        {"Level 3 Start Map Terror slumsModeCampaign", "Level_3StartMap_TerrorslumsModeCampaign"},
        {"Level 3 Start Map Sand TrapModeCampaign", "Level_3StartMap_SandTrapModeCampaign"},
        {"Level 3 Start Map EgyptionModeCampaign", "Level_3StartMap_EgyptionModeCampaign"},
        {"Level 3 Start Map Dust MapModeCampaign", "Level_3StartMap_DustMapModeCampaign"},
    };
    level_points = std::vector<int>(4, 500);
    LevelSelection::currentLevel = 3;
    const auto& events = engine.service<Analytics>().events();
    for (int map = 1; map <= 5; ++map) {
        LevelSelection::currentMap = map;
        // Events pile up over the loads, so each round looks only at the two added by its own
        // start: the progression first, then the plain event.
        const size_t before = events.size();
        load();
        ASSERT_EQ(events.size(), before + 2) << "map " << map;
        EXPECT_EQ(events[before].kind, AnalyticsEvent::Kind::progression);
        EXPECT_EQ(events[before].status, ProgressionStatus::Start);
        EXPECT_EQ(events[before].name, maps[map - 1].first);
        EXPECT_EQ(events[before + 1].kind, AnalyticsEvent::Kind::event);
        EXPECT_EQ(events[before + 1].name, maps[map - 1].second);
    }

    LevelSelection::currentMode = GameMode::MinigunFuryMode;
    LevelSelection::currentMap = 2;
    LevelSelection::currentLevel = 0;
    load();
    EXPECT_EQ(events.back().name, "Level_0StartMap_TerrorslumsModeMinigunFuryMode");
}

TEST_F(Start, EverySceneStartGivesTwoGrenades) {
    engine.prefs().set_int("GrenadeCount", 1);
    load();
    // The two grenades are added to the saved count and do not replace it, so 1 grows to 3, 5 and
    // 7 over three starts.
    EXPECT_EQ(engine.prefs().get_int("GrenadeCount"), 3);
    load();
    EXPECT_EQ(engine.prefs().get_int("GrenadeCount"), 5);
    engine.prefs().delete_key("Firsttimemode0");  // the cutscene match too
    load();
    EXPECT_EQ(engine.prefs().get_int("GrenadeCount"), 7);
}

TEST_F(Start, OnlyTheFirstDirectorBecomesTheInstance) {
    GameManager& first = load();
    // This director is created while the first one holds the instance. It does not take it over,
    // neither now nor after the first is destroyed, when the instance is left empty.
    GameManager& second = scene().create("late").add_component<GameManager>();
    EXPECT_EQ(GameManager::instance.get(), &first);
    destroy(first.game_object());
    frames(1);
    EXPECT_FALSE(GameManager::instance) << "cleared by its own destroy";
    (void)second;
}

TEST_F(Start, MissingLevelEntryUsesTheLastDefinedLevel) {
    // Level 5 lies past these two entries, so the last one counts and its 800 points make 8 kills.
    // The label still follows the chosen level and reads 6.
    level_points = {500, 800};
    LevelSelection::currentLevel = 5;
    GameManager& g = load();
    EXPECT_EQ(g.maxEnemies, 8);
    EXPECT_EQ(g.objcount->text, " 0 / 8");
    EXPECT_EQ(g.levelNumber->text, "LV : 6");
    EXPECT_TRUE(logged("no levelPoints entry for level 5"));
}

TEST_F(Start, EmptyOrMissingLevelDataMeansOneKill) {
    // An empty list and a missing controller are separate cases with their own log lines. Both
    // fall back to a target of one kill, and with the empty list the match is played through to
    // its prize panel.
    level_points = {};
    GameManager& g = load();
    EXPECT_EQ(g.maxEnemies, 1);
    EXPECT_TRUE(logged("no levelPoints entry"));
    g.UpdateObjective();
    run_seconds(7.1);
    EXPECT_TRUE(shown(g.rewardPanel));

    with_level_controller = false;
    GameManager& bare = load();
    EXPECT_EQ(bare.maxEnemies, 1);
    EXPECT_TRUE(logged("no LevelController"));
}

TEST_F(Start, MapNumberWithoutAMapObjectIsLoggedAndSkipped) {
    // Five objects take the indices 0 to 4, so map 5 points one past the end.
    map_objects = 5;  // no entry for map 5
    LevelSelection::currentMap = 5;
    GameManager& g = load();
    for (const auto& map : g.maps)
        EXPECT_FALSE(shown(map));
    EXPECT_TRUE(logged("no map object at currentMap 5"));
    EXPECT_EQ(g.maxEnemies, 5) << "the rest of the start still runs";
}

TEST_F(Start, NoBotTemplatesLogOnceAndSpawnNothing) {
    with_bots = false;
    GameManager& g = load();
    // By 10 s both start bots would have come, and the extra request below falls due after one
    // more second, yet the log holds a single line.
    run_seconds(10.0);
    g.SpawnEnemy(1.0f);
    run_seconds(2.0);
    EXPECT_EQ(g.spawnedEnemies, 0);
    EXPECT_EQ(engine.log().count("no level bots spawned"), 1);
}

// A director whose scene configured nothing still starts and takes every report.
TEST_F(Start, BareDirectorSurvivesEveryModeAndReport) {
    // Each mode gets a newly loaded scene, so the damage of one round does not carry into the next
    // and playerHealth reads 350 each time.
    for (GameMode mode : {GameMode::Campaign, GameMode::MinigunFuryMode, GameMode::TDM}) {
        LevelSelection::currentMode = mode;
        engine.scenes().add_scene(
            "Bare", [](Scene& s) { s.create("GameManager").add_component<GameManager>(); });
        ASSERT_TRUE(engine.scenes().load_now("Bare"));
        frames(1);
        GameManager& g = gm();
        g.UpdateAmmoText(0, 0);
        g.UpdateObjective();
        g.AddEnemiesKilled();
        g.AddPlayerKilled();
        g.AddHeadShots();
        g.killStreak = 5;
        g.CheckKillStreak();
        g.SetKillNameText("Ben");
        g.ReducePlayerHealth(50.0f);
        g.voiceoversfun();
        g.deathsoundfun();
        g.Death();
        // Giving the director an operation makes its frame update go through the loading display
        // while the bar and its text are absent.
        g.asyncLevelLoad = std::make_shared<AsyncOperation>();
        // Long enough for delayed steps, such as the prize panel 7 s after a win, to fall due
        // without their widgets.
        run_seconds(40.0);
        EXPECT_EQ(gm().playerHealth, 350.0f);
    }
}

}  // namespace
}  // namespace sp::test
