// The level bots of the campaign and minigun modes: a few at the start, two seconds apart, and
// one replacement requested per death, never more than the level's kill target in all.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"

namespace sp {

namespace {

constexpr float kStartInterval = 2.0f;

}  // namespace

Routine GameManager::spawn_level_bots() {
    for (int i = 0; i < activeEnemies; ++i) {
        SpawnEnemy(kStartInterval);
        co_await seconds(kStartInterval);
    }
}

void GameManager::SpawnEnemy(float time) {
    start_routine(spawn_after(time));
}

Routine GameManager::spawn_after(float time) {
    co_await seconds(time);
    if (spawnedEnemies >= maxEnemies) co_return;
    if (Enemies.empty() || enemySpawnPoints.empty()) {
        if (!warned_no_spawn_)
            log("GameManager: ", Enemies.size(), " bot templates and ", enemySpawnPoints.size(),
                " spawn points; no level bots spawned");
        warned_no_spawn_ = true;
        co_return;
    }
    // Independent draws: the template first, then the point.
    const Prefab& bot =
        Enemies[static_cast<size_t>(rng().range(0, static_cast<int>(Enemies.size())))];
    const int pick = rng().range(0, static_cast<int>(enemySpawnPoints.size()));
    GameObject* point = entry_at(enemySpawnPoints, pick);
    if (!bot || !point) {
        log("GameManager: bot template or spawn point ", pick, " is empty; bot not spawned");
        co_return;
    }
    scene().instantiate(bot, point->transform().position());
    ++spawnedEnemies;
}

}  // namespace sp
