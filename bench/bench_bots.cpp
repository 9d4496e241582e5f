// Bot frames on the real team deathmatch scene, as the match builds it: the game's line-up (2
// allies and 3 enemies, refilled as they fall), and crowds of 15, 30 and 60 bots that cannot
// die, so every measured frame has all of them sensing, walking and firing. The score target is
// lifted so the match never ends while it is measured. Targets: 30 bots under 150 us a frame,
// the cost growing linearly to 60.
//
// Every case measures the same stretch of play (a fixed number of frames after the same
// warm-up): a crowd's shape changes as the fight goes on, so a count of frames chosen by
// speed would compare a 60-bot early fight with a 30-bot late one. The crowd is fixed to the
// map: twice the bots stand twice as dense, and "near" counts the other bots within a metre of
// each (in touch: the cost of their contacts grows with it).
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/glm.hpp>

#include "app/match_handover.h"
#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/bot_registry.h"
#include "kit/botlayer/character_damage.h"
#include "match/GameManager.h"
#include "match/SpawnManager.h"
#include "scenes/gameplay_scenes.h"
#include "scenes/templates/bot_templates.h"

namespace {

using namespace sp;

// 30 seconds of play after the warm-up, the same for every case.
constexpr int kMeasuredFrames = 1800;
constexpr int kNearEvery = 60;  // frames between two counts of neighbours

void make_tough(GameObject& bot) {
    if (auto* health = bot.get_component<botlayer::CharacterDamage>()) health->hit_points = 1e9f;
}

// Mean number of other bots within a metre (on the ground plane) of each bot.
double near_neighbours(const std::vector<botlayer::BotBrain*>& brains) {
    if (brains.empty()) return 0.0;
    int pairs = 0;
    for (const botlayer::BotBrain* a : brains)
        for (const botlayer::BotBrain* b : brains) {
            if (a == b) continue;
            glm::vec3 d = a->transform().position() - b->transform().position();
            pairs += glm::dot(glm::vec2(d.x, d.z), glm::vec2(d.x, d.z)) < 1.0f;
        }
    return static_cast<double>(pairs) / static_cast<double>(brains.size());
}

// crowd: 0 plays the game's own line-up; otherwise that many bots, half on each side, placed
// around the map's spawn points.
void run_tdm_frames(benchmark::State& state, int crowd) {
    LevelSelection::reset_statics();
    MainMenuManager::reset_statics();
    GunSelection::reset_statics();
    if (crowd > 0) {
        MainMenuManager::friendlyBots = 0;
        MainMenuManager::enemyBots = 0;
    }
    Engine engine(EngineConfig{.seed = 5, .echo_log = false});
    engine.log().set_capture(false);
    register_game_scenes(engine.scenes());
    app::hand_over({GameMode::TDM, 2, 0, "TDM"});
    if (!engine.scenes().load_now("TDM")) {
        state.SkipWithError(engine.scenes().last_error().c_str());
        return;
    }
    engine.step();
    if (!GameManager::instance || !SpawnManager::instance) {
        state.SkipWithError("no team deathmatch director");
        return;
    }
    GameManager::instance->totalScore = 1 << 30;
    const SpawnManager& spawner = *SpawnManager::instance;
    const std::vector<Prefab> ally = ally_soldier_templates();
    const std::vector<Prefab> enemy = enemy_soldier_templates();
    for (int i = 0; i < crowd; ++i) {
        const bool ours = i % 2 == 0;
        const auto& points = ours ? spawner.spawnPositionsFriend : spawner.spawnPositionsEnemy;
        const auto& kinds = ours ? ally : enemy;
        const int n = i / 2;
        const GameObject* point = points[static_cast<size_t>(n) % points.size()].get();
        if (!point) continue;
        const glm::vec3 offset(1.5f * static_cast<float>(n / static_cast<int>(points.size()) % 4),
                               0.0f,
                               1.5f * static_cast<float>(n / static_cast<int>(points.size()) / 4));
        make_tough(engine.scene().instantiate(kinds[static_cast<size_t>(n) % kinds.size()],
                                              point->transform().position() + offset));
    }
    engine.run_frames(crowd > 0 ? 240 : 900);  // out of the spawn, walking and fighting
    const auto& brains = engine.scene().system<botlayer::BotRegistry>().brains();
    double near = 0;
    int counts = 0;
    int frame = 0;
    for (auto _ : state) {
        engine.step();
        if (++frame % kNearEvery != 0) continue;
        state.PauseTiming();
        near += near_neighbours(brains);
        ++counts;
        state.ResumeTiming();
    }
    const auto bots = static_cast<double>(brains.size());
    state.counters["bots"] = bots;
    state.counters["near"] = counts > 0 ? near / counts : 0.0;
    // Seconds of frame per bot: flat from 15 to 60 when the cost grows linearly.
    state.counters["per_bot"] = benchmark::Counter(
        bots, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TdmLineUp(benchmark::State& state) {
    run_tdm_frames(state, 0);
}
BENCHMARK(BM_TdmLineUp)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_TdmCrowd(benchmark::State& state) {
    run_tdm_frames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_TdmCrowd)
    ->Arg(15)
    ->Arg(30)
    ->Arg(60)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
