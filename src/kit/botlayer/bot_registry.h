#pragma once
// Every live bot brain of a scene (scene.system<BotRegistry>()), so target searches walk a
// short list instead of the scene, and each brain gets a stagger slot for its periodic checks.
#include <cstdint>
#include <vector>

#include "engine/core/scene.h"

namespace sp::botlayer {

class BotBrain;

class BotRegistry : public SceneSystem {
  public:
    // Room for a crowd from the start: pooled bots join when first shown, mid-match.
    explicit BotRegistry(Scene&) { brains_.reserve(64); }

    // Returns the brain's stagger slot (0, 1, 2, ... in join order).
    std::uint32_t join(BotBrain& brain);
    void leave(BotBrain& brain);
    const std::vector<BotBrain*>& brains() const { return brains_; }

  private:
    std::vector<BotBrain*> brains_;
    std::uint32_t next_slot_ = 0;
};

}  // namespace sp::botlayer
