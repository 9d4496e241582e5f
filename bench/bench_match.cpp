// Whole matches played headless by the autopilot, as `strikepoint --headless --autoplay` plays
// them: a campaign level (target: at least 200 times faster than real time) and a team
// deathmatch (at least 100 times), both with a peak resident size under 150 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "app/match_handover.h"
#include "app/match_runner.h"
#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "scenes/gameplay_scenes.h"
#include "services/analytics.h"

namespace {

using namespace sp;

// The process's peak resident set (VmHWM), in megabytes; 0 where /proc is missing.
double peak_resident_mb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0.0;
}

void play_match(benchmark::State& state, app::MatchChoice choice) {
    double game_seconds = 0.0;
    double wall_seconds = 0.0;
    int won = 0;
    for (auto _ : state) {
        LevelSelection::reset_statics();
        MainMenuManager::reset_statics();
        GunSelection::reset_statics();
        Engine engine(
            EngineConfig{.seed = static_cast<uint32_t>(7 + state.iterations()), .echo_log = false});
        register_game_scenes(engine.scenes());
        engine.service<Analytics>().initialise();
        app::hand_over(choice);
        if (!engine.scenes().load_now(choice.scene)) {
            state.SkipWithError(engine.scenes().last_error().c_str());
            return;
        }
        const auto begin = std::chrono::steady_clock::now();
        const app::MatchSummary summary =
            app::play(engine, {.seconds = 600.0, .autoplay = true, .report = false}, choice);
        wall_seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        game_seconds += engine.time().unscaled_time();
        won += summary.result == "won" ? 1 : 0;
    }
    state.counters["x_real_time"] = game_seconds / wall_seconds;
    state.counters["game_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = peak_resident_mb();
}

void BM_CampaignLevel(benchmark::State& state) {
    play_match(state, {GameMode::Campaign, 1, 0, "MapOne"});
}
BENCHMARK(BM_CampaignLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TeamDeathmatch(benchmark::State& state) {
    play_match(state, {GameMode::TDM, 2, 0, "TDM"});
}
BENCHMARK(BM_TeamDeathmatch)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
