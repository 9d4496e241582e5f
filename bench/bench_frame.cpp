// Frame cost and heap traffic: a busy synthetic scene, and real team deathmatch frames played
// by the autopilot with the store on disk. Every allocation is counted: malloc, calloc,
// realloc and the aligned forms are replaced here, so operator new, Bullet's allocator and
// SQLite all pass through the counter. Target: 0 allocations in a steady team deathmatch frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/match_handover.h"
#include "app/match_runner.h"
#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/GameManager.h"
#include "scenes/gameplay_scenes.h"
#include "services/analytics.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<long> allocations{0};
}

extern "C" {
void* malloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
void free(void* p) {
    __libc_free(p);
}
}

namespace {

using namespace sp;

class Busy : public sp::Component {
  public:
    int ticks = 0;
    int timer_fires = 0;
    int routine_steps = 0;

  protected:
    void start() override {
        invoke_repeating("pulse", 0.0f, 0.05f, [this] { ++timer_fires; });
        start_routine(loop());
    }
    void update() override { ticks += 1; }

  private:
    sp::Routine loop() {
        for (;;) {
            co_await sp::next_frame();
            ++routine_steps;
        }
    }
};

void build_busy_scene(sp::Scene& scene) {
    for (int i = 0; i < 1000; ++i) {
        sp::GameObject& go = scene.create("busy");
        go.transform().set_position({static_cast<float>(i), 0.0f, 0.0f});
        go.add_component<Busy>();
    }
}

void BM_FrameWith1000BusyObjects(benchmark::State& state) {
    sp::Engine engine(sp::EngineConfig{.echo_log = false});
    engine.scenes().add_scene("Busy", build_busy_scene);
    engine.scenes().load_now("Busy");
    engine.run_frames(120);  // warm every vector to its working size
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWith1000BusyObjects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Load1000ObjectScene(benchmark::State& state) {
    sp::Engine engine(sp::EngineConfig{.echo_log = false});
    engine.scenes().add_scene("Busy", build_busy_scene);
    for (auto _ : state)
        engine.scenes().load_now("Busy");
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

// Frames 10 s to 70 s into a team deathmatch as a user runs it: the store in a data folder,
// the autopilot at the controls, the game's line-up.
void BM_TeamDeathmatchFrameAllocations(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sp-bench-frame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    LevelSelection::reset_statics();
    MainMenuManager::reset_statics();
    GunSelection::reset_statics();
    {
        Engine engine(EngineConfig{.data_dir = dir, .seed = 3, .echo_log = false});
        engine.log().set_capture(false);
        register_game_scenes(engine.scenes());
        engine.service<Analytics>().initialise();
        const app::MatchChoice choice{GameMode::TDM, 2, 0, "TDM"};
        app::hand_over(choice);
        engine.scenes().load_now(choice.scene);
        app::MatchSession session(engine, {.seconds = 0, .autoplay = true, .report = false},
                                  choice);
        const auto frame = [&] {
            session.before_step();
            engine.step();
            session.after_step();
        };
        for (int i = 0; i < 600; ++i)
            frame();
        long frames = 0;
        long allocating = 0;
        const long before = allocations.load();
        for (auto _ : state) {
            const long at = allocations.load();
            frame();
            allocating += allocations.load() != at ? 1 : 0;
            ++frames;
        }
        const double total = static_cast<double>(allocations.load() - before);
        state.counters["allocs_per_frame"] = total / static_cast<double>(frames);
        state.counters["frames_allocating_pct"] =
            100.0 * static_cast<double>(allocating) / static_cast<double>(frames);
        state.counters["in_match"] = GameManager::instance ? 1 : 0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TeamDeathmatchFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
