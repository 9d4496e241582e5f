// The level bots of the campaign and minigun modes: a few at the start, two seconds apart, and
// one replacement requested per death, never more than the level's kill target in all. Their
// copies are built when the match starts.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"

namespace sp {

namespace {

constexpr float kStartInterval = 2.0f;

}  // namespace

// A replacement comes 7 s after a death and a body goes 4 s after it, so no more than the
// bots started at once are out at a time, and never more than the kill target in all. Each
// template gets that many: the draw may pick the same one every time.
void GameManager::reserve_level_bots() {
    const int copies = std::min(activeEnemies, maxEnemies);
    for (const Prefab& bot : Enemies)
        level_bots_.reserve(bot, copies);
}

// The cutscene's two runners, shown when it ends.
void GameManager::reserve_runners() {
    int points = 0;
    for (int i : {1, 2})
        points += entry_at(enemypos, i) ? 1 : 0;
    level_bots_.reserve(runnerenemy, points);
}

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
    level_bots_.take(bot, point->transform().position());
    ++spawnedEnemies;
}

}  // namespace sp
