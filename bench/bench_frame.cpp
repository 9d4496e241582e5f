// Frame cost and heap traffic: a busy synthetic scene, and real match frames played by the
// autopilot with the store on disk, in each mode. Every allocation is counted (see
// alloc_counter.h). Target: 0 allocations in a steady team deathmatch frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "alloc_counter.h"
#include "app/match_handover.h"
#include "app/match_runner.h"
#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/GameManager.h"
#include "scenes/gameplay_scenes.h"
#include "services/analytics.h"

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
    long before = alloc_counter::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(alloc_counter::allocations.load() - before) /
        static_cast<double>(frames);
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

// What the measured frames of a match allocated.
struct MatchFrames {
    long frames = 0;
    long allocating = 0;  // frames that allocated at all
    long total = 0;       // allocations over all frames
};

// Frames 10 s to 70 s into a match (or up to its end) as a user runs it: the store in a data
// folder, the autopilot at the controls, the game's line-up. With SP_ALLOC_TRACE set, the measured
// frames' allocations are reported by call stack (SP_ALLOC_TRACE=N shows N frames of each stack).
MatchFrames play_match_frames(benchmark::State& state, const app::MatchChoice& choice,
                              int warm_frames = 600) {
    MatchFrames measured;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sp-bench-frame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    LevelSelection::reset_statics();
    MainMenuManager::reset_statics();
    GunSelection::reset_statics();
    const char* trace = std::getenv("SP_ALLOC_TRACE");
    {
        Engine engine(EngineConfig{.data_dir = dir, .seed = 3, .echo_log = false});
        engine.log().set_capture(false);
        register_game_scenes(engine.scenes());
        engine.service<Analytics>().initialise();
        app::hand_over(choice);
        engine.scenes().load_now(choice.scene);
        app::MatchSession session(engine, {.seconds = 0, .autoplay = true, .report = false},
                                  choice);
        const auto frame = [&] {
            session.before_step();
            engine.step();
            session.after_step();
        };
        for (int i = 0; i < warm_frames; ++i)
            frame();
        // Only frames of the running match count: a campaign level may be won and leave for
        // the menu, and the frames of its win or loss panels are not those of play.
        const auto playing = [] {
            const GameManager* gm = GameManager::instance.get();
            return gm && !gm->gamestopped && !gm->loosed;
        };
        long& frames = measured.frames;
        long& allocating = measured.allocating;
        long& total = measured.total;
        if (trace) alloc_counter::start_tracing();
        for (auto _ : state) {
            const bool in_match = playing();
            alloc_counter::tracing = trace && in_match;
            const long at = alloc_counter::allocations.load();
            frame();
            if (!in_match || !playing()) continue;
            const long made = alloc_counter::allocations.load() - at;
            total += made;
            allocating += made != 0 ? 1 : 0;
            ++frames;
        }
        alloc_counter::stop_tracing();
        if (frames == 0) {
            state.SkipWithError("no frame of the match was played");
        } else {
            if (trace) alloc_counter::report(frames, std::max(1, std::atoi(trace)));
            state.counters["allocs_per_frame"] =
                static_cast<double>(total) / static_cast<double>(frames);
            state.counters["frames_allocating_pct"] =
                100.0 * static_cast<double>(allocating) / static_cast<double>(frames);
            state.counters["match_frames"] = static_cast<double>(frames);
        }
    }
    std::filesystem::remove_all(dir);
    return measured;
}

std::string allocation_summary(const char* mode, const MatchFrames& m) {
    return std::string("steady ") + mode + " frames allocate: " + std::to_string(m.total) +
           " allocations in " + std::to_string(m.allocating) + " of " + std::to_string(m.frames) +
           " frames (target 0; SP_ALLOC_TRACE=6 names the call sites)";
}

// The target: a steady team deathmatch frame allocates nothing (shots, spawns and deaths take
// from pools built with the scene). A frame that allocates fails the benchmark, with the
// numbers in the error, and a line says where to look.
void BM_TeamDeathmatchFrameAllocations(benchmark::State& state) {
    const MatchFrames m = play_match_frames(state, {GameMode::TDM, 2, 0, "TDM"});
    if (m.frames == 0 || m.total == 0) return;
    const std::string verdict = allocation_summary("team deathmatch", m);
    std::fprintf(stderr, "TARGET MISSED: %s\n", verdict.c_str());
    state.SkipWithError(verdict.c_str());
}
BENCHMARK(BM_TeamDeathmatchFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// Level bots come from pools built at start too, but these modes are not held to 0 yet: the
// navigation mesh's first check of the scene and the autopilot's first inputs still allocate.
// A line reports what the frames allocated.
void report_level_frames(benchmark::State& state, const char* mode, const app::MatchChoice& c,
                         int warm_frames = 600) {
    const MatchFrames m = play_match_frames(state, c, warm_frames);
    if (m.frames == 0 || m.total == 0) return;
    std::fprintf(stderr, "NOTE: %s\n", allocation_summary(mode, m).c_str());
}

void BM_CampaignFrameAllocations(benchmark::State& state) {
    report_level_frames(state, "campaign", {GameMode::Campaign, 1, 0, "MapOne"});
}
BENCHMARK(BM_CampaignFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(3600);

void BM_MinigunFrameAllocations(benchmark::State& state) {
    report_level_frames(state, "minigun", {GameMode::MinigunFuryMode, 1, 0, "MapOne"});
}
BENCHMARK(BM_MinigunFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// A haunted Dust Map level: zombies and a zombie dog come on top of the level bots, from 2 s
// on, so the frames are counted from the first second.
void BM_ZombieLevelFrameAllocations(benchmark::State& state) {
    report_level_frames(state, "zombie level", {GameMode::Campaign, 5, 5, "new map2"}, 60);
}
BENCHMARK(BM_ZombieLevelFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
