#pragma once
// The team deathmatch respawn points of the player. No behaviour: the match director copies
// the list, and the player respawns at one of its entries.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace sp {

class PlayerSpawnPoints : public Component {
  public:
    std::vector<Ref<GameObject>> spawnPoints;  // the scene sets the position objects
};

}  // namespace sp
