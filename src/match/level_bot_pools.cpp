#include "match/level_bot_pools.h"

#include <utility>

#include "engine/core/scene.h"

namespace sp {

void LevelBotPools::bind(Component& owner, BotReuse reuse) {
    owner_ = Ref<Component>(&owner);
    reuse_ = std::move(reuse);
}

void LevelBotPools::reserve(const Prefab& bot, int count) {
    if (owner_ && bot) pool_for(bot).reserve(count);
}

GameObject& LevelBotPools::take(const Prefab& bot, glm::vec3 at) {
    return pool_for(bot).take(at);
}

void LevelBotPools::give_back(GameObject& bot) {
    if (reuse_.gather) reuse_.gather(bot);
    for (PrefabPool& pool : pools_)
        if (pool.give_back(bot)) return;
    bot.scene().destroy(bot);
}

const PrefabPool* LevelBotPools::pool_of(const Prefab& bot) const {
    for (const PrefabPool& pool : pools_)
        if (pool.prefab() == bot) return &pool;
    return nullptr;
}

PrefabPool& LevelBotPools::pool_for(const Prefab& bot) {
    for (PrefabPool& pool : pools_)
        if (pool.prefab() == bot) return pool;
    PrefabPool& pool = pools_.emplace_back(owner_->scene(), bot);
    pool.fresh_order = true;  // the spawns of a seed's match happen as they did when built then
    pool.on_build = [this](GameObject& copy) {
        if (!reuse_.prepare) return;
        // The pools live as long as their owner: a body outliving it is left to the scene.
        reuse_.prepare(copy, [owner = owner_, pools = this, body = Ref<GameObject>(copy)] {
            if (owner && body) pools->give_back(*body);
        });
    };
    pool.reset = [this](GameObject& copy) {
        if (reuse_.reset) reuse_.reset(copy);
    };
    return pool;
}

}  // namespace sp
