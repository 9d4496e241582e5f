// The menu: start-up to its first frame (the target is under 50 ms), and the heap traffic of
// a menu frame where nothing happens. The allocation counter replaces the global operator new
// with malloc underneath.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/engine.h"
#include "engine/time/wall_clock.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/MainMenuSpawner.h"
#include "scenes/gameplay_scenes.h"
#include "scenes/main_menu_scene.h"

namespace {

std::atomic<long> allocations{0};

void reset_statics() {
    sp::LevelSelection::reset_statics();
    sp::MainMenuManager::reset_statics();
    sp::GunSelection::reset_statics();
}

std::unique_ptr<sp::Engine> menu_engine() {
    auto engine = std::make_unique<sp::Engine>(sp::EngineConfig{.echo_log = false});
    engine->service<sp::WallClock>().set_date({2026, 12, 24});
    sp::register_game_scenes(engine->scenes());
    return engine;
}

// A new engine, the menu scene built and started, its first frame run.
void BM_MenuStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        reset_statics();
        auto engine = menu_engine();
        if (!engine->scenes().load_now(sp::kMainMenuScene)) state.SkipWithError("no menu");
        engine->step();
        benchmark::DoNotOptimize(sp::MainMenuManager::_instane.get());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    reset_statics();
}
BENCHMARK(BM_MenuStartToFirstFrame)->Unit(benchmark::kMillisecond);

// The main panel showing, no touch, between the particle cycle's switches; the parachute
// figures are held back, as their drops are events of their own.
void BM_MenuIdleFrame(benchmark::State& state) {
    reset_statics();
    auto engine = menu_engine();
    engine->scenes().load_now(sp::kMainMenuScene);
    for (sp::MainMenuSpawner* spawner : engine->scene().find_objects_of_type<sp::MainMenuSpawner>())
        spawner->set_enabled(false);
    engine->run_frames(4 * 60);  // past the banner and the particles' first switch
    long frames = 0;
    long counted = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        engine->step();
        counted += allocations.load(std::memory_order_relaxed) - before;
        ++frames;
        // Stay inside one quiet stretch of the particle cycle (3 s on, 5 s off).
        if (frames % 120 == 0) {
            state.PauseTiming();
            engine->run_frames(8 * 60 - 120);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(counted) / static_cast<double>(frames) : 0.0;
    engine.reset();
    reset_statics();
}
BENCHMARK(BM_MenuIdleFrame);

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
