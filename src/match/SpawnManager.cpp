/*
 * Two repeating timers, one per team, drive the spawning: a tick compares the team's count with
 * its cap, draws a point, tests the surroundings and takes a body from the template's pool. The
 * count rises only after a body was taken, so a refusal on the way leaves the place open for a
 * later tick. RemoveUnitEnemy and RemoveUnitFriend lower the counts, while ReturnBot brings the
 * body back as a separate step. Both teams' checks share scratch_, so its contents mean nothing
 * once a check is done.
 */
#include "match/SpawnManager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/ui/scene_refs.h"
#include "frontend/MainMenuManager.h"

namespace sp {

namespace {

constexpr float kFirstTick = 2.0f;
constexpr float kTickInterval = 4.0f;

// Callers rule out an empty list first, so `count` is at least 1 here.
int random_index(size_t count) {
    return rng().range(0, static_cast<int>(count));
}

}  // namespace

bool spawn_area_blocked(glm::vec3 point, std::uint32_t mask, std::string_view tag,
                        std::vector<Collider*>& scratch) {
    Physics::overlap_sphere(point, kSpawnCheckRadius, scratch, mask);
    for (const Collider* c : scratch) {
        const GameObject& go = c->game_object();
        if (go.compare_tag(tag) || go.layer() == kNpcsLayer) return true;
    }
    return false;
}

void SpawnManager::awake() {
    if (!instance) instance = this;
}

// Only the registered spawner clears the reference, so destroying a second one leaves the live one
// in place.
void SpawnManager::on_destroy() {
    if (instance == this) instance.reset();
}

void SpawnManager::start() {
    // The caps must be in place before build_pools, which sizes the pools from them.
    totalUnitsEnemy = MainMenuManager::enemyBots;
    totalUnitsFriend = MainMenuManager::friendlyBots;
    build_pools();
    // A spawn check's overlap fills this; room for a crowded point from the start.
    scratch_.reserve(128);
    // The timer names are the keys CancelInvokeEnemies stops them by, so the strings must match
    // there.
    invoke_repeating("SpawnEnemyBots", kFirstTick, kTickInterval, [this] { SpawnEnemyBots(); });
    invoke_repeating("SpawnFriendlyBot", kFirstTick, kTickInterval, [this] { SpawnFriendlyBot(); });
}

void SpawnManager::build_pools() {
    // Every enemy template gets the full size because the random draw may pick the same one each
    // time. A cap of 6 reserves 6 + 2 = 8 copies per template; a negative cap counts as 0 and
    // reserves 2.
    for (const Prefab& bot : AIPrefabEnemy)
        if (bot) pool_of(bot).reserve(std::max(totalUnitsEnemy, 0) + kBodiesLying);
    if (AIPrefabFriend)
        pool_of(AIPrefabFriend).reserve(std::max(totalUnitsFriend, 0) + kBodiesLying);
}

PrefabPool& SpawnManager::pool_of(const Prefab& bot) {
    for (PrefabPool& pool : pools_)
        if (pool.prefab() == bot) return pool;
    PrefabPool& pool = pools_.emplace_back(scene(), bot);
    pool.on_build = [this](GameObject& copy) {
        if (!botReuse.prepare) return;
        // The callback is kept with the copy and may run late, so it holds references it can test:
        // if the spawner or the body is gone by then, it does nothing.
        botReuse.prepare(copy, [spawner = Ref<SpawnManager>(this), body = Ref<GameObject>(copy)] {
            if (spawner && body) spawner->ReturnBot(*body);
        });
    };
    pool.reset = [this](GameObject& copy) {
        if (botReuse.reset) botReuse.reset(copy);
    };
    return pool;
}

const PrefabPool* SpawnManager::PoolOf(const Prefab& bot) const {
    for (const PrefabPool& pool : pools_)
        if (pool.prefab() == bot) return &pool;
    return nullptr;
}

void SpawnManager::ReturnBot(GameObject& bot) {
    // Gathering comes first because the pool hides the copy when it takes it back, and its parts
    // must be together by then.
    if (botReuse.gather) botReuse.gather(bot);
    for (PrefabPool& pool : pools_)
        if (pool.give_back(bot)) return;
    scene().destroy(bot);
}

void SpawnManager::SpawnEnemyBots() {
    // The switch and the cap are read on every tick. With 2 counted and a cap of 4, the ticks at 2
    // s and 6 s can each add one; later ones do nothing until a removal lowers the count.
    if (spawnEnemy && numberOfUnitsEnemy < totalUnitsEnemy) SpawnUnitEnemy();
}

void SpawnManager::SpawnUnitEnemy() {
    if (AIPrefabEnemy.empty() || spawnPositionsEnemy.empty()) {
        // The tick repeats, so a configuration fault is logged once instead of every 4 s.
        if (!warned_enemy_config_)
            log("SpawnManager: ", AIPrefabEnemy.size(), " enemy templates and ",
                spawnPositionsEnemy.size(), " enemy spawn points; no enemies spawned");
        warned_enemy_config_ = true;
        return;
    }
    const int pick = random_index(spawnPositionsEnemy.size());
    GameObject* point = entry_at(spawnPositionsEnemy, pick);
    if (!point) {
        log("SpawnManager: enemy spawn point ", pick, " is empty; enemy not spawned");
        return;
    }
    const glm::vec3 at = point->transform().position();
    if (spawn_area_blocked(at, kSpawnCheckMask, "Enemy", scratch_)) {
        log("Enemy Not Spawned");
        return;
    }
    const Prefab& bot = AIPrefabEnemy[static_cast<size_t>(random_index(AIPrefabEnemy.size()))];
    if (!bot) {
        log("SpawnManager: an enemy template is empty; enemy not spawned");
        return;
    }
    pool_of(bot).take(at);
    ++numberOfUnitsEnemy;
}

void SpawnManager::SpawnFriendlyBot() {
    if (spawnFriend && numberOfUnitsFriend < totalUnitsFriend) SpawnFriendlyBots();
}

void SpawnManager::SpawnFriendlyBots() {
    if (!AIPrefabFriend || spawnPositionsFriend.empty()) {
        if (!warned_friend_config_)
            log("SpawnManager: ", AIPrefabFriend ? "an" : "no", " allied template and ",
                spawnPositionsFriend.size(), " allied spawn points; no allies spawned");
        warned_friend_config_ = true;
        return;
    }
    const int pick = random_index(spawnPositionsFriend.size());
    GameObject* point = entry_at(spawnPositionsFriend, pick);
    if (!point) {
        log("SpawnManager: allied spawn point ", pick, " is empty; ally not spawned");
        return;
    }
    const glm::vec3 at = point->transform().position();
    Physics::overlap_sphere(at, kSpawnCheckRadius, scratch_, kAllLayers);
    // Nothing at all around the point: skipped silently.
    if (scratch_.empty()) return;
    // Only the first collider found decides.
    const GameObject& first = scratch_.front()->game_object();
    if (first.compare_tag("Player") || first.compare_tag("Enemy")) {
        log("Friend Not Spawned");
        return;
    }
    pool_of(AIPrefabFriend).take(at);
    ++numberOfUnitsFriend;
}

void SpawnManager::CancelInvokeEnemies() {
    cancel_invoke("SpawnEnemyBots");
    cancel_invoke("SpawnFriendlyBot");
}

}  // namespace sp
