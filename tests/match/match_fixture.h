/*
 * Puts a match into a known state and loads it for a test. SetUp clears the static menu and match
 * state, the test then adjusts the protected fields, and load() registers a scene builder, loads
 * the scene and runs one frame. The builder fills the director's fields with objects from the same
 * scene, in the order HUD, world, sound. It reads the fixture's fields while it runs inside
 * load(), so changing them afterwards has no effect on that scene. Tests reach the director
 * through GameManager::instance, which SetUp empties.
 */
#pragma once
// A small gameplay scene around a GameManager: HUD texts as real widgets, a LevelController,
// map objects, spawn points and a trivial bot template, built through the scene manager so
// that every awake runs after the fields are filled, as in a real scene load.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/engine_fixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/GameManager.h"
#include "match/PlayerSpawnPoints.h"
#include "player/playercontroller.h"
#include "services/analytics.h"
#include "weapons/AutoAiming.h"

namespace sp::test {

class MatchTest : public EngineTest {
  protected:
    // Scene content the test may change before load().
    std::vector<int> level_points{500};
    bool with_level_controller = true;
    int map_objects = 6;  // campaign indexes by map 1..5, so entry 0 is a spare
    bool with_bots = true;
    std::vector<std::string> played;  // clips started, through the listener's backend

    // Statics outlive a fixture object, so choices and instances left by the previous test would
    // otherwise carry over into this one.
    void SetUp() override {
        LevelSelection::reset_statics();
        MainMenuManager::reset_statics();
        GameManager::instance.reset();
        GameManager::headshotLvlScore = 0;
        AutoAiming::ins.reset();
        // Not the first match unless a test says so: the cutscene stays out of the way.
        engine.prefs().set_int("Firsttimemode0", 3);
        // A test for another mode, map or level overwrites these three after SetUp and before
        // load().
        LevelSelection::currentMode = GameMode::Campaign;
        LevelSelection::currentMap = 1;
        LevelSelection::currentLevel = 0;
        // The backend gets a pointer to the fixture's own vector, so a test can read or clear
        // `played` directly.
        engine.service<AudioListener>().set_backend(std::make_unique<PlayedClips>(&played));
    }

    // Builds and loads the scene "MapOne", then runs its first frame (the director's start).
    // `configure` runs on the filled director before any awake.
    GameManager& load(std::function<void(GameManager&)> configure = {}) {
        // `configure` is captured by copy because the scene manager may keep this builder after
        // load() returns, when the parameter no longer exists.
        engine.scenes().add_scene("MapOne", [this, configure](Scene& s) {
            GameManager& gm = build(s);
            if (configure) configure(gm);
        });
        // ASSERT_TRUE needs a function returning void, so a failed load is recorded here and
        // execution goes on to the next line.
        EXPECT_TRUE(engine.scenes().load_now("MapOne"));
        frames(1);
        return gm();
    }

    // Dereferences the instance without a check, so call it only after load().
    GameManager& gm() { return *GameManager::instance; }
    float now() { return engine.time().time(); }
    void run_seconds(double s) { engine.run_for(s); }
    // A null reference counts as not shown, and so does an active object under a hidden parent.
    static bool shown(const Ref<GameObject>& object) {
        return object && object->active_in_hierarchy();
    }
    // Shown and not on the way out (pools keep hidden copies for later use).
    int count_named(std::string_view name) {
        // Looks at active_self(), unlike shown(), so an active object under a hidden parent still
        // counts. The name has to match in full.
        int n = 0;
        for (const auto& object : scene().objects())
            if (object->name() == name && object->active_self() && !object->destroying()) ++n;
        return n;
    }

  private:
    GameObject& object(Scene& s, const char* name, GameObject* parent = nullptr,
                       bool active = true) {
        GameObject& go = s.create(name, parent);
        go.set_active(active);
        return go;
    }
    Text& text(Scene& s, const char* name, GameObject* parent) {
        return object(s, name, parent).add_component<Text>();
    }
    // play_on_awake is turned off so that waking the scene starts no sound by itself and `played`
    // holds what the match code asked for.
    AudioSource& source(Scene& s, const char* name) {
        auto& a = object(s, name).add_component<AudioSource>();
        a.play_on_awake = false;
        return a;
    }
    // Makes `count` points 10 units apart along x, in index order. With count 3 and x0 300 they
    // stand at x 300, 310 and 320.
    std::vector<Ref<GameObject>> points(Scene& s, const char* name, int count, float x0) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < count; ++i) {
            GameObject& p = object(s, name);
            p.transform().set_position({x0 + 10.0f * static_cast<float>(i), 0.0f, 5.0f});
            out.emplace_back(p);
        }
        return out;
    }

    // The director component is added before its fields have values. This works because its awake
    // waits until the builder has finished.
    GameManager& build(Scene& s) {
        GameObject& director = object(s, "GameManager");
        director.add_component<AudioSource>().play_on_awake = false;
        GameManager& gm = director.add_component<GameManager>();
        build_hud(s, gm);
        build_world(s, gm);
        build_sound(s, gm);
        return gm;
    }

    void build_hud(Scene& s, GameManager& gm) {
        GameObject& hud = object(s, "HUD");
        // The level and objective texts each get a box of their own that starts hidden, so either
        // can be shown without touching the rest of the HUD.
        GameObject& level_box = object(s, "LevelBox", &hud, false);
        gm.levelNumber = text(s, "levelNumber", &level_box);
        GameObject& objective_box = object(s, "ObjectiveBox", &hud, false);
        gm.objcount = text(s, "objcount", &objective_box);
        gm.Instructions = text(s, "Instructions", &hud);
        gm.rewardtxt = text(s, "rewardtxt", &hud);
        gm.rewardText = text(s, "rewardText", &hud);
        gm.ammo_text = text(s, "ammo_text", &hud);
        gm.killTextName = text(s, "killTextName", &hud);
        gm.tdmCurrentStatus = text(s, "tdmCurrentStatus", &hud);
        gm.playerPointsText = text(s, "playerPointsText", &hud);
        gm.enemyPointsText = text(s, "enemyPointsText", &hud);
        gm.loadingText = text(s, "loadingText", &hud);
        gm.loadingBar = object(s, "loadingBar", &hud).add_component<Image>();
        gm.controls = object(s, "controls", &hud);
        gm.crosshair = object(s, "crosshair", &hud);
        gm.minimap = object(s, "minimap", &hud);
        gm.cf2_penal = object(s, "cf2_penal", &hud);
        gm.instructionpnl = object(s, "instructionpnl", &hud, false);
        gm.grnadebutton = object(s, "grnadebutton", &hud, false);
        gm.changeguntext = object(s, "changeguntext", &hud, false);
        gm.killNameText = object(s, "killNameText", &hud, false);
        gm.kill_Streak_Obj = object(s, "kill_Streak_Obj", &hud, false);
        // No director field is given this text, so it can be found only through the streak object
        // or by name.
        text(s, "streakNumber", gm.kill_Streak_Obj.get());
        gm.headShotImage = object(s, "headShotImage", &hud, false);
        gm.KillShotImage = object(s, "KillShotImage", &hud, false);
        gm.healthPanel = object(s, "healthPanel", &hud);
        gm.tdmScore = object(s, "tdmScore", &hud, false);
        gm.UItoof = object(s, "UItoof", &hud);
        // The pointers let the loop write straight into the director's fields. All seven objects
        // are named "panel", so tell them apart by field and not by name.
        for (auto* panel :
             {&gm.victorypenal, &gm.rewardPanel, &gm.gameLoosePanel, &gm.gameWinPanelTDM,
              &gm.gameLoosePanelTDM, &gm.autoshootPanel, &gm.autoShootpointer})
            *panel = object(s, "panel", &hud, false);
    }

    void build_world(Scene& s, GameManager& gm) {
        // Only the root is inactive. The player's own flag is on, so activating the root is enough
        // to bring it into play.
        GameObject& player_root = object(s, "PlayerRoot", nullptr, false);
        GameObject& player = object(s, "Player", &player_root);
        player.add_component<playercontroller>();
        gm._activePlayer = player;
        GameObject& camera = object(s, "playercamera");
        camera.add_component<AutoAiming>();
        gm.playercamera = camera;
        gm.cutscene = object(s, "cutscene", nullptr, false);
        gm.girlsanimator = object(s, "girls").add_component<Animator>();
        gm.girlsanimator->add_state("Idle", 1.0f, true);
        gm.girlsanimator->add_state("Walk", 1.0f, true);
        // Each group starts at its own x (-50, 100, 200, 300, 400) and spans at most 20 units, so
        // the x of a spawned object tells which list it came from.
        gm.playerpos = points(s, "playerpos", 1, -50.0f)[0];
        gm.playerSpawnPoint = points(s, "playerSpawnPoint", 2, 100.0f);
        gm.enemySpawnPoints = points(s, "enemySpawnPoint", 3, 200.0f);
        gm.enemypos = points(s, "enemypos", 3, 300.0f);
        auto& tdm_points = object(s, "PlayerSpawnPoints").add_component<PlayerSpawnPoints>();
        tdm_points.spawnPoints = points(s, "tdmSpawnPoint", 3, 400.0f);
        gm.currentSpawnPoints = tdm_points;
        // Six objects give indexes 0 to 5, which covers campaign map 5. All start hidden, so an
        // active one was switched on by the match.
        for (int i = 0; i < map_objects; ++i)
            gm.maps.emplace_back(object(s, "map", nullptr, false));
        GameObject& levels = object(s, "mapLevels");
        // Without the controller the mapLevels object still exists and is assigned below. Only the
        // component is absent, and level_points goes unused.
        if (with_level_controller)
            levels.add_component<LevelController>().levelPoints = level_points;
        gm.mapLevels = levels;
        // With bots off, Enemies keeps its default value while the runner template is still set.
        if (with_bots) gm.Enemies = {Prefab("Bot", [](GameObject& bot) { bot.set_tag("Enemy"); })};
        gm.runnerenemy = Prefab("Runner", [](GameObject& bot) { bot.set_tag("Enemy"); });
    }

    // Every clip has a different name, so one entry in `played` identifies one clip. List
    // positions matter: inGameMusic holds the deathmatch music at 0 and the level music at 1, and
    // streakSounds[0] is "streak3".
    void build_sound(Scene& s, GameManager& gm) {
        gm.gameMusic = source(s, "gameMusic");
        gm.clicksound = source(s, "clicksound");
        gm.streakSource = source(s, "streakSource");
        gm.axtrasound = source(s, "axtrasound");
        gm.inGameMusic = {AudioClip("tdm music", 60.0f), AudioClip("level music", 60.0f)};
        gm.streakSounds = {AudioClip("streak3", 1.0f), AudioClip("streak4", 1.0f),
                           AudioClip("streak5", 1.0f)};
        gm.letsgosound = AudioClip("letsgo", 1.0f);
        gm.deathsound = AudioClip("death", 1.0f);
        gm.extrasoundsclip = {AudioClip("ambient0", 1.0f), AudioClip("ambient1", 1.0f)};
        gm.voicovers = {AudioClip("voice0", 1.0f), AudioClip("voice1", 1.0f)};
    }
};

}  // namespace sp::test
