#pragma once
// Loads the real gameplay scenes through the scene manager with the menu's hand-over set
// (statics and saved keys), the way the menu starts a match.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "content/content_paths.h"
#include "engine/engine_fixture.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/GameManager.h"
#include "match/GameManager1.h"
#include "match/SpawnManager.h"
#include "match/ZombieSpawner.h"
#include "scenes/gameplay_scenes.h"
#include "weapons/AutoAiming.h"

namespace sp::test {

class GameplaySceneTest : public EngineTest {
  protected:
    void SetUp() override {
        reset_statics();
        unsetenv(kContentEnv);
        register_game_scenes(engine.scenes());
        // Not the first match unless a test says so: the cutscene stays out of the way.
        engine.prefs().set_int("Firsttimemode0", 3);
    }
    void TearDown() override {
        EngineTest::TearDown();
        reset_statics();
        unsetenv(kContentEnv);
    }

    static void reset_statics() {
        LevelSelection::reset_statics();
        MainMenuManager::reset_statics();
        GunSelection::reset_statics();
        GameManager::instance.reset();
        GameManager::headshotLvlScore = 0;
        AutoAiming::ins.reset();
        SpawnManager::instance.reset();
        ZombieSpawner::instance.reset();
        GameManager1::instance.reset();
    }

    // The menu's hand-over: statics, "mode" in the menu's numbering and "currentmap" 0..4.
    bool start(const std::string& scene_name, GameMode mode, int map, int level) {
        LevelSelection::currentMode = mode;
        LevelSelection::currentMap = map;
        LevelSelection::currentLevel = level;
        engine.prefs().set_int("mode", mode == GameMode::Campaign ? 0
                                       : mode == GameMode::TDM    ? 1
                                                                  : 2);
        engine.prefs().set_int("currentmap", map - 1);
        return engine.scenes().load_now(scene_name);
    }

    GameManager& director() { return *GameManager::instance; }
};

}  // namespace sp::test
