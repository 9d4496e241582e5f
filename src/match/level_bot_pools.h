#pragma once
// The level bots of the campaign and minigun modes (the cutscene's two runners and the zombie
// spawner's zombies and dogs too), built hidden when the match starts and lent out life after
// life: a spawn or a body's removal then allocates nothing. A pool that runs dry builds one
// more copy (logged once).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_pool.h"
#include "engine/core/ref.h"
#include "match/SpawnManager.h"

namespace sp {

class LevelBotPools {
  public:
    // The owner's scene builds the copies; a body's removal reaches the pools while it lives.
    void bind(Component& owner, BotReuse reuse);
    // Builds hidden copies of `bot` until its pool has `count`.
    void reserve(const Prefab& bot, int count);
    GameObject& take(const Prefab& bot, glm::vec3 at);
    // A copy whose body is gone goes back to its pool; anything else is destroyed.
    void give_back(GameObject& bot);
    // The pool of a template (for tests); null when none was made for it.
    const PrefabPool* pool_of(const Prefab& bot) const;

  private:
    PrefabPool& pool_for(const Prefab& bot);

    Ref<Component> owner_;
    BotReuse reuse_;
    std::vector<PrefabPool> pools_;
};

}  // namespace sp
