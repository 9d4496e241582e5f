// A team deathmatch frame: bots from the game's templates walking the navigation mesh, picking
// targets and firing, on a walled arena with the player standing in it. Targets: 3 allies and
// 4 enemies at most 0.3 ms median per frame; 30 bots at most 3 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bots/PlayerHitReceiver.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "kit/botlayer/character_damage.h"
#include "scenes/templates/bot_templates.h"

namespace {

using namespace sp;

void add_box(Scene& scene, glm::vec3 at, glm::vec3 size, const char* tag = "Untagged") {
    GameObject& box = scene.create("Wall");
    box.set_tag(tag);
    box.transform().set_position(at);
    box.add_component<BoxCollider>().set_size(size);
}

void build_arena(Scene& scene) {
    add_box(scene, {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f}, "Ground");
    for (float x : {-30.0f, 30.0f})
        add_box(scene, {x, 1.5f, 0.0f}, {1.0f, 3.0f, 60.0f});
    for (float z : {-30.0f, 30.0f})
        add_box(scene, {0.0f, 1.5f, z}, {60.0f, 3.0f, 1.0f});
    for (int i = 0; i < 6; ++i)  // cover in the middle
        add_box(scene, {-15.0f + 6.0f * static_cast<float>(i), 1.0f, (i % 2) ? 5.0f : -5.0f},
                {2.0f, 2.0f, 2.0f});
    GameObject& player = scene.create("Player");
    player.set_tag("Player");
    player.set_layer(kPlayerLayer);
    auto& body = player.add_component<BoxCollider>();
    body.set_size({0.8f, 1.8f, 0.8f});
    body.set_center({0.0f, 0.9f, 0.0f});
    player.add_component<PlayerHitReceiver>();
}

// Nobody dies, so every measured frame has the full teams fighting.
void make_tough(GameObject& bot) {
    if (auto* health = bot.get_component<botlayer::CharacterDamage>()) health->hit_points = 1e9f;
}

void spawn_teams(Scene& scene, int allies, int enemies) {
    const std::vector<Prefab> ally = ally_soldier_templates();
    const std::vector<Prefab> enemy = enemy_soldier_templates();
    for (int i = 0; i < allies; ++i)
        make_tough(scene.instantiate(ally[static_cast<size_t>(i) % ally.size()],
                                     {-20.0f + 2.0f * static_cast<float>(i % 10), 0.0f,
                                      -20.0f + 2.0f * static_cast<float>(i / 10)}));
    for (int i = 0; i < enemies; ++i)
        make_tough(scene.instantiate(enemy[static_cast<size_t>(i) % enemy.size()],
                                     {20.0f - 2.0f * static_cast<float>(i % 10), 0.0f,
                                      20.0f - 2.0f * static_cast<float>(i / 10)}));
}

void run_match_frames(benchmark::State& state, int allies, int enemies) {
    Engine engine(EngineConfig{.echo_log = false});
    engine.log().set_capture(false);
    engine.scenes().add_scene("TDM", [allies, enemies](Scene& scene) {
        build_arena(scene);
        spawn_teams(scene, allies, enemies);
    });
    engine.scenes().load_now("TDM");
    engine.run_frames(120);  // navigation mesh built, bots moving and fighting
    for (auto _ : state)
        engine.step();
    state.counters["objects"] = static_cast<double>(engine.scene().object_count());
}

void BM_TeamDeathmatchFrame3v4(benchmark::State& state) {
    run_match_frames(state, 3, 4);
}
BENCHMARK(BM_TeamDeathmatchFrame3v4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TeamDeathmatchFrame30Bots(benchmark::State& state) {
    run_match_frames(state, 15, 15);
}
BENCHMARK(BM_TeamDeathmatchFrame30Bots)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
