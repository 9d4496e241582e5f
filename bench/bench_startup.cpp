// What a run costs before its first frame and after its last: reading the content files, building
// a scene and tearing it down with its engine. A headless campaign run is mostly this and the
// dynamic loader, so these set how close a short run comes to its floor.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "app/match_handover.h"
#include "app/options.h"
#include "content/content_paths.h"
#include "content/gun_catalogue.h"
#include "content/map_loader.h"
#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "scenes/gameplay_scenes.h"
#include "scenes/main_menu_scene.h"
#include "services/analytics.h"

namespace {

using namespace sp;

std::string content_text(const std::filesystem::path& path) {
    return read_text_file(path).value_or(std::string());
}

void BM_ParseGunCatalogue(benchmark::State& state) {
    const std::string text = content_text(gun_catalogue_path());
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_gun_catalogue(text, "guns.json").weapon_count());
}
BENCHMARK(BM_ParseGunCatalogue)->Unit(benchmark::kMicrosecond);

void BM_ParseMap(benchmark::State& state) {
    const std::string text = content_text(map_path("war_streets.json"));
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_map(text, "war_streets.json").boxes.size());
}
BENCHMARK(BM_ParseMap)->Unit(benchmark::kMicrosecond);

// An engine with the store in memory (the store's own cost is bench_prefs'), the scene built
// as the executable builds it, then everything torn down.
void build_and_tear_down(benchmark::State& state, const std::optional<app::MatchChoice>& match,
                         const char* scene) {
    for (auto _ : state) {
        LevelSelection::reset_statics();
        MainMenuManager::reset_statics();
        GunSelection::reset_statics();
        Engine engine(EngineConfig{.cache_dir = app::default_cache_dir(), .echo_log = false});
        engine.log().set_capture(false);
        register_game_scenes(engine.scenes());
        engine.service<Analytics>().initialise();
        if (match) app::hand_over(*match);
        if (!engine.scenes().load_now(scene)) {
            state.SkipWithError(engine.scenes().last_error().c_str());
            return;
        }
        benchmark::DoNotOptimize(engine.scene().object_count());
    }
}

void BM_CampaignSceneBuildAndTeardown(benchmark::State& state) {
    build_and_tear_down(state, app::MatchChoice{GameMode::Campaign, 1, 0, "MapOne"}, "MapOne");
}
BENCHMARK(BM_CampaignSceneBuildAndTeardown)->Unit(benchmark::kMillisecond);

void BM_MenuSceneBuildAndTeardown(benchmark::State& state) {
    build_and_tear_down(state, std::nullopt, kMainMenuScene);
}
BENCHMARK(BM_MenuSceneBuildAndTeardown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
