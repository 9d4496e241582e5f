#pragma once
// Object templates of a match: level bots, pick-ups and the hit effect. Until the bot layer
// arrives a bot template is a plain tagged capsule.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/prefab.h"

namespace sp {

// Tagged "Enemy" on the NPC layer, a capsule visual and collider, feet at the origin.
Prefab enemy_template(std::string name, glm::vec4 color);
// Tagged `kind` ("health", "grenade" or "ammo"), with a trigger sphere.
Prefab pickup_template(std::string_view kind);
// A coin on the ground: 100 coins to the player who walks into it.
Prefab coin_template();
// A short-lived burst that removes itself.
Prefab hit_effect_template();

}  // namespace sp
