// The gun shop: opening it (the tab and the gun list built, the preview shown; the target is
// under 5 ms), switching tabs, and the frames of the quick gun screen's background load: the
// "worst_ms" counter is the longest frame while the bar fills (target 20 ms), "swap_ms" the
// frame that builds the match's scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/engine.h"
#include "engine/time/wall_clock.h"
#include "frontend/GunSelection.h"
#include "frontend/GunSelection1.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "scenes/gameplay_scenes.h"
#include "scenes/main_menu_scene.h"

namespace {

void reset_statics() {
    sp::LevelSelection::reset_statics();
    sp::MainMenuManager::reset_statics();
    sp::GunSelection::reset_statics();
    sp::GunSelection1::reset_statics();
}

// The menu of a returning player, started.
std::unique_ptr<sp::Engine> menu_engine() {
    reset_statics();
    auto engine = std::make_unique<sp::Engine>(sp::EngineConfig{.echo_log = false});
    engine->service<sp::WallClock>().set_date({2026, 12, 24});
    sp::register_game_scenes(engine->scenes());
    engine->prefs().set_int("FirstTime", 1);
    engine->prefs().set_int("gun_tutorial", 3);
    engine->scenes().load_now(sp::kMainMenuScene);
    engine->step();
    return engine;
}

// The store button's opening, as the shop prepares itself, and the frame that follows.
void BM_ShopOpens(benchmark::State& state) {
    auto engine = menu_engine();
    sp::MainMenuManager& menu = *sp::MainMenuManager::_instane;
    sp::GunSelection& shop = *sp::GunSelection::ins;
    for (auto _ : state) {
        menu.OpenStore();
        shop.startwalyfunction();
        engine->step();
        state.PauseTiming();
        menu.BackButton();
        engine->step();
        state.ResumeTiming();
    }
    reset_statics();
}
BENCHMARK(BM_ShopOpens)->Unit(benchmark::kMicrosecond);

void BM_ShopTabSwitch(benchmark::State& state) {
    auto engine = menu_engine();
    sp::MainMenuManager::_instane->OpenStore();
    sp::GunSelection& shop = *sp::GunSelection::ins;
    int tab = 0;
    for (auto _ : state) {
        shop.selectCategory(tab);
        engine->step();
        tab = (tab + 1) % sp::GunSelection::kCategories;
    }
    reset_statics();
}
BENCHMARK(BM_ShopTabSwitch)->Unit(benchmark::kMicrosecond);

// From the quick screen's play to the match's first frame, frame by frame.
void BM_QuickScreenLoad(benchmark::State& state) {
    double worst = 0.0;  // the frames while the bar fills
    double swap = 0.0;   // the frame that builds the match's scene
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = menu_engine();
        sp::LevelSelection::currentMap = 1;
        sp::GameObject* canvas = engine->scene().find("MenuCanvas");
        sp::Transform* found = canvas ? canvas->transform().find("QuickGunPanel") : nullptr;
        if (!found) {
            state.SkipWithError("no quick gun screen");
            break;
        }
        sp::GameObject* panel = &found->game_object();
        panel->set_active(true);
        engine->step();
        state.ResumeTiming();
        panel->get_component<sp::GunSelection1>()->SelectGun();
        for (int i = 0; i < 40 && engine->scenes().active_scene_name() != "MapOne"; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            engine->step();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - begin;
            double& longest = engine->scenes().active_scene_name() == "MapOne" ? swap : worst;
            longest = std::max(longest, took.count());
        }
        state.PauseTiming();
        engine.reset();
        reset_statics();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["swap_ms"] = swap;
}
BENCHMARK(BM_QuickScreenLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
