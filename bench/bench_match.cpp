// Whole matches as `strikepoint --headless --autoplay --data-dir DIR` plays them: the store on
// disk, the user's cache folder, the scene load and every frame counted, five seeds. Reported: the
// median and slowest speed against real time, the worst single frame, and the peak resident size.
// The minigun level is timed for its worst frame. Targets: a campaign level at least 600 times
// faster than real time, a team deathmatch at least 400 times, no frame of the match over 4 ms
// of CPU time, under 32 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "app/match_handover.h"
#include "app/match_runner.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/GameManager.h"
#include "scenes/gameplay_scenes.h"
#include "services/analytics.h"

namespace {

using namespace sp;
using Clock = std::chrono::steady_clock;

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

double seconds_since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// CPU time of this thread: other programs on a shared machine do not inflate a frame.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Played {
    double game_seconds = 0;
    double wall_seconds = 0;
    double worst_frame = 0;
    bool won = false;
};

Played play_once(const app::MatchChoice& choice, std::uint32_t seed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sp-bench-match-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    LevelSelection::reset_statics();
    MainMenuManager::reset_statics();
    GunSelection::reset_statics();
    Played p;
    const auto begin = Clock::now();
    {
        Engine engine(EngineConfig{.data_dir = dir,
                                   .cache_dir = app::default_cache_dir(),
                                   .seed = seed,
                                   .echo_log = false});
        engine.log().set_capture(false);
        register_game_scenes(engine.scenes());
        engine.service<Analytics>().initialise();
        app::hand_over(choice);
        if (!engine.scenes().load_now(choice.scene)) return p;
        const app::RunSettings settings{.seconds = 600.0, .autoplay = true, .report = false};
        app::MatchSession session(engine, settings, choice);
        const long frames = std::lround(settings.seconds / engine.config().frame_time);
        for (long i = 0; i < frames && !engine.application().quit_requested(); ++i) {
            const double t = thread_seconds();
            session.before_step();
            engine.step();
            const bool going = session.after_step();
            // The frame that leaves for the menu builds the menu: not a frame of the match.
            if (GameManager::instance)
                p.worst_frame = std::max(p.worst_frame, thread_seconds() - t);
            if (!going) break;
        }
        p.won = session.summary().result == "won";
        p.game_seconds = engine.time().unscaled_time();
        engine.prefs().save();
    }
    p.wall_seconds = seconds_since(begin);
    std::filesystem::remove_all(dir);
    return p;
}

void play_match(benchmark::State& state, const app::MatchChoice& choice) {
    std::vector<double> ratios;
    double worst_frame = 0;
    int won = 0;
    for (auto _ : state) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            const Played p = play_once(choice, seed);
            if (p.wall_seconds <= 0 || p.game_seconds <= 0) {
                state.SkipWithError("the match did not start");
                return;
            }
            ratios.push_back(p.game_seconds / p.wall_seconds);
            worst_frame = std::max(worst_frame, p.worst_frame);
            won += p.won ? 1 : 0;
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["x_real_time_median"] = ratios[ratios.size() / 2];
    state.counters["x_real_time_slowest"] = ratios.front();
    state.counters["worst_frame_ms"] = worst_frame * 1000.0;
    state.counters["won_of_5"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = peak_resident_mb();
}

void BM_CampaignLevel(benchmark::State& state) {
    play_match(state, {GameMode::Campaign, 1, 0, "MapOne"});
}
BENCHMARK(BM_CampaignLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MinigunLevel(benchmark::State& state) {
    play_match(state, {GameMode::MinigunFuryMode, 1, 0, "MapOne"});
}
BENCHMARK(BM_MinigunLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TeamDeathmatch(benchmark::State& state) {
    play_match(state, {GameMode::TDM, 2, 0, "TDM"});
}
BENCHMARK(BM_TeamDeathmatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
