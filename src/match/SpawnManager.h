#pragma once
// Team deathmatch spawning: keeps the enemy team and the player's team at strength. Each team
// has a repeating 4 s timer (first tick at 2 s); a tick creates one bot at a random spawn point
// when the team is below its cap and the point is free. A dead bot's place is refilled by the
// next tick that finds a free point. The bots are built at start, one pool per template sized
// for the team's cap and the bodies still lying, and lent out again life after life.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_pool.h"
#include "engine/core/ref.h"

namespace sp {

class Collider;

// The layer mask value the spawn-point tests use: the bits of layers 0, 2 and 3. It reads
// like "layer 13" but is the plain value 13, so bots (layer 13) are never collected by it.
inline constexpr std::uint32_t kSpawnCheckMask = 13u;
inline constexpr float kSpawnCheckRadius = 50.0f;

// True when a collider within the spawn check radius of `point` (on `mask`) is tagged `tag` or
// lies on the bots' layer. `scratch` is reused between calls.
bool spawn_area_blocked(glm::vec3 point, std::uint32_t mask, std::string_view tag,
                        std::vector<Collider*>& scratch);

// How the templates' bots are reused, from the scene that builds the templates: `prepare` readies
// a copy as it is built (its body's removal is to call `removed`), `reset` brings a copy back
// to how it was built before its next life, `gather` collects its parts before it is hidden.
// Without them a bot's body is destroyed and its copy built again.
struct BotReuse {
    std::function<void(GameObject& bot, std::function<void()> removed)> prepare;
    std::function<void(GameObject& bot)> reset;
    std::function<void(GameObject& bot)> gather;
};

// Bodies of a team still lying at most: a body stays 4 s, a team gains one bot per 4 s tick.
inline constexpr int kBodiesLying = 2;

class SpawnManager : public Component {
  public:
    static Ref<SpawnManager> instance;  // the live spawner; set in awake when empty

    // ---- Configured fields ----
    Ref<GameObject> waypointGroup;  // patrol route group of the scene; unused here
    bool spawnEnemy = true;
    bool spawnFriend = true;
    float timeBetweenSpawnsEnemy = 2;  // kept for configuration: the timers use fixed values
    float timeBetweenSpawnsFriend = 2;
    int numberOfUnitsEnemy = 2;  // counted as present: +1 per bot created, -1 per death
    int numberOfUnitsFriend = 2;
    int totalUnitsEnemy = 4;  // caps; replaced at start by the menu's counts
    int totalUnitsFriend = 4;
    std::vector<Prefab> AIPrefabEnemy;
    Prefab AIPrefabFriend;
    std::vector<Ref<GameObject>> spawnPositionsEnemy;
    std::vector<Ref<GameObject>> spawnPositionsFriend;
    BotReuse botReuse;

    // ---- Operations ----
    void SpawnEnemyBots();
    void SpawnUnitEnemy();
    void SpawnFriendlyBot();
    void SpawnFriendlyBots();
    void RemoveUnitEnemy() { --numberOfUnitsEnemy; }
    void RemoveUnitFriend() { --numberOfUnitsFriend; }
    // Stops both team timers (the match is over).
    void CancelInvokeEnemies();
    // A bot whose body is gone goes back to its pool (one not from a pool is destroyed).
    void ReturnBot(GameObject& bot);
    // The pool of a template (for tests); null before start or for another template.
    const PrefabPool* PoolOf(const Prefab& bot) const;

  protected:
    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    void build_pools();
    PrefabPool& pool_of(const Prefab& bot);

    std::vector<PrefabPool> pools_;
    bool warned_enemy_config_ = false;
    bool warned_friend_config_ = false;
    std::vector<Collider*> scratch_;
};

inline Ref<SpawnManager> SpawnManager::instance;

}  // namespace sp
