/*
 * Three timers run independently, for zombies, dogs and pick-ups, and each tick tries at most one
 * spawn. Zombies and dogs pass through free_point and then borrow a copy from pools_, while
 * pick-ups skip the area check and come from the scene's shared EffectPool, which is given their
 * lifetime. A failed try changes no count, so the next tick tries again.
 */
#include "match/ZombieSpawner.h"

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "kit/shooter/effect_pool.h"
#include "match/SpawnManager.h"

namespace sp {

namespace {

constexpr float kFirstTick = 2.0f;
constexpr float kBotInterval = 4.0f;
constexpr float kPickupInterval = 15.0f;
constexpr float kPickupLifetime = 15.0f;

int random_index(size_t count) {
    return rng().range(0, static_cast<int>(count));
}

}  // namespace

void ZombieSpawner::awake() {
    if (!instance) instance = this;
    scratch_.reserve(128);  // what a spawn check finds, so that a check allocates nothing
}

void ZombieSpawner::on_destroy() {
    if (instance == this) instance.reset();
}

void ZombieSpawner::start() {
    // Binding must come before the reserves: without an owner, LevelBotPools::reserve returns
    // without building anything.
    pools_.bind(*this, botReuse);
    // The draw may pick the same look every time.
    if (spawnZombie)
        for (const Prefab& zombie : zombiePrefab)
            pools_.reserve(zombie, maxZombies);
    // With the switch off nothing is built ahead. If it is turned on later, the first take creates
    // the pool.
    if (spawnDog) pools_.reserve(zombieDog, maxDogs);
    // With maxZombies at 2 and free points, zombies appear at 2 s and 6 s; the later ticks return
    // at the cap check.
    invoke_repeating("SpawnZombies", kFirstTick, kBotInterval, [this] { SpawnZombies(); });
    invoke_repeating("SpawnZombieDog", kFirstTick, kBotInterval, [this] { SpawnZombieDog(); });
    invoke_repeating("SpawnPickup", kFirstTick, kPickupInterval, [this] { SpawnPickup(); });
    // One shown at a time (it lives as long as the interval), one more while it goes.
    if (spawnPickup)
        for (const Prefab& pickup : pickups)
            scene().system<shooter::EffectPool>().reserve(pickup, 2);
}

// Draws one point per call and does not try another when that one is empty or blocked, so the
// caller waits for its next tick. `warned` is the caller's own flag, which keeps a missing list
// from being logged again every 4 s.
GameObject* ZombieSpawner::free_point(const std::vector<Ref<GameObject>>& points, bool& warned,
                                      const char* what) {
    if (points.empty()) {
        if (!warned) log("ZombieSpawner: no ", what, " spawn points; no ", what, "s spawned");
        warned = true;
        return nullptr;
    }
    const int pick = random_index(points.size());
    GameObject* point = entry_at(points, pick);
    if (!point) {
        log("ZombieSpawner: ", what, " spawn point ", pick, " is empty; nothing spawned");
        return nullptr;
    }
    // Bodies here are recognised by the tag "Flesh", where the team spawner looks for "Enemy".
    if (spawn_area_blocked(point->transform().position(), kSpawnCheckMask, "Flesh", scratch_)) {
        log("Zombie Not Spawned");
        return nullptr;
    }
    return point;
}

void ZombieSpawner::SpawnZombies() {
    if (!spawnZombie || activeZombies >= maxZombies) return;
    if (zombiePrefab.empty()) {
        if (!warned_zombies_) log("ZombieSpawner: no zombie templates; no zombies spawned");
        warned_zombies_ = true;
        return;
    }
    // The same flag serves the missing templates and the missing points, so whichever is met first
    // is the only one logged.
    GameObject* point = free_point(spawnPositionsZombie, warned_zombies_, "zombie");
    if (!point) return;
    const Prefab& zombie = zombiePrefab[static_cast<size_t>(random_index(zombiePrefab.size()))];
    if (!zombie) {
        log("ZombieSpawner: a zombie template is empty; zombie not spawned");
        return;
    }
    pools_.take(zombie, point->transform().position());
    ++activeZombies;
}

void ZombieSpawner::SpawnZombieDog() {
    if (!spawnDog || activeDogs >= maxDogs) return;
    if (!zombieDog) {
        if (!warned_dogs_) log("ZombieSpawner: no zombie dog template; no dogs spawned");
        warned_dogs_ = true;
        return;
    }
    GameObject* point = free_point(spawnPositionsDog, warned_dogs_, "dog");
    if (!point) return;
    // The template was tested above, and take relies on that: unlike reserve, it does not check
    // for an empty one.
    pools_.take(zombieDog, point->transform().position());
    ++activeDogs;
}

void ZombieSpawner::SpawnPickup() {
    if (!spawnPickup) return;
    if (pickups.empty() || pickupPoints.empty()) {
        if (!warned_pickups_)
            log("ZombieSpawner: ", pickups.size(), " pick-up templates and ", pickupPoints.size(),
                " pick-up points; no pick-ups spawned");
        warned_pickups_ = true;
        return;
    }
    // Template and point are drawn independently, so the same pick-up or the same place may come
    // up twice running.
    const Prefab& pickup = pickups[static_cast<size_t>(random_index(pickups.size()))];
    GameObject* point = entry_at(pickupPoints, random_index(pickupPoints.size()));
    if (!pickup || !point) {
        log("ZombieSpawner: a pick-up template or point is empty; pick-up not spawned");
        return;
    }
    // glm's quaternion constructor takes w first, so this is the identity: the pick-up is placed
    // unrotated.
    scene().system<shooter::EffectPool>().take(pickup, point->transform().position(),
                                               glm::quat(1, 0, 0, 0), nullptr, kPickupLifetime);
}

}  // namespace sp
