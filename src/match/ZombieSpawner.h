#pragma once
// Zombies, zombie dogs and short-lived pick-ups for scenes with zombies. Zombies and dogs are
// counted when created and never uncounted, so a scene gets at most maxZombies zombies and
// maxDogs dogs in all, however many are killed. Their copies are built hidden at the start,
// so a spawn allocates nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "match/level_bot_pools.h"

namespace sp {

class Collider;

class ZombieSpawner : public Component {
  public:
    static Ref<ZombieSpawner> instance;  // the live spawner; set in awake when empty

    // ---- Configured fields ----
    std::vector<Prefab> zombiePrefab;
    Prefab zombieDog;
    int activeZombies = 0;  // created so far; nothing lowers it
    int activeDogs = 0;
    int maxZombies = 2;
    int maxDogs = 3;
    std::vector<Ref<GameObject>> spawnPositionsZombie;
    std::vector<Ref<GameObject>> spawnPositionsDog;
    bool spawnZombie = true;
    bool spawnDog = true;
    bool spawnPickup = false;
    std::vector<Prefab> pickups;
    std::vector<Ref<GameObject>> pickupPoints;
    BotReuse botReuse;  // how a copy's body goes back to its pool

    // ---- Operations (timer ticks) ----
    void SpawnZombies();
    void SpawnZombieDog();
    void SpawnPickup();

  protected:
    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    // A free random point of `points`, or null (blocked: logged; misconfigured: logged once).
    GameObject* free_point(const std::vector<Ref<GameObject>>& points, bool& warned,
                           const char* what);

    bool warned_zombies_ = false;
    bool warned_dogs_ = false;
    bool warned_pickups_ = false;
    std::vector<Collider*> scratch_;
    LevelBotPools pools_;
};

inline Ref<ZombieSpawner> ZombieSpawner::instance;

}  // namespace sp
