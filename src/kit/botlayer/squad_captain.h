#pragma once
// A squad leader: its followers (squad_members) keep formation near it while they see nobody.
// Goes on the captain's object, next to its BotBrain.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp::botlayer {

class BotBrain;

class SquadCaptain : public Component {
  public:
    std::vector<Ref<BotBrain>> squad_members;
    float spacing = 2.0f;  // metres between formation slots

    // Adds a follower and points its brain at this captain.
    void add_member(BotBrain& brain);
    // The formation point for a follower: a V behind the captain; the captain's position
    // for a bot that is not a member.
    glm::vec3 slot_for(const BotBrain& brain) const;

  protected:
    void start() override;
};

}  // namespace sp::botlayer
