#pragma once
// A headless engine with every game scene registered, a fixed calendar date and the game's
// statics reset around each test, for runs that play from the menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/engine.h"
#include "engine/time/wall_clock.h"
#include "frontend/GunSelection.h"
#include "frontend/GunSelection1.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/GameManager.h"
#include "match/GameManager1.h"
#include "scenes/gameplay_scenes.h"
#include "scenes/main_menu_scene.h"

namespace sp::app {

class MenuRunFixture : public ::testing::Test {
  protected:
    explicit MenuRunFixture(uint32_t seed = 7)
        : engine(std::make_unique<Engine>(EngineConfig{.seed = seed, .echo_log = false})) {}

    std::unique_ptr<Engine> engine;

    void SetUp() override {
        reset();
        register_game_scenes(engine->scenes());
        engine->service<WallClock>().set_date({2026, 12, 24});
    }
    void TearDown() override {
        engine.reset();
        reset();
    }
    bool load_menu() { return engine->scenes().load_now(kMainMenuScene); }

    static void reset() {
        LevelSelection::reset_statics();
        MainMenuManager::reset_statics();
        GunSelection::reset_statics();
        GunSelection1::reset_statics();
        GameManager::instance.reset();
        GameManager1::instance.reset();
        GameManager::headshotLvlScore = 0;
    }
};

}  // namespace sp::app
