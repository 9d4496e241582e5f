#pragma once
// The colliders and the character mover the scene builders attach, in one place.
#include <glm/glm.hpp>

#include "engine/core/game_object.h"

namespace sp {

// A solid box of full extents `size`, centred on the object (static unless moved).
void add_static_box(GameObject& go, glm::vec3 size);
// A solid upright capsule: total height along local Y, centred at `center`.
void add_capsule(GameObject& go, float radius, float height, glm::vec3 center);
// A box trigger of full extents `size` centred at `center`.
void add_trigger_box(GameObject& go, glm::vec3 size, glm::vec3 center);
// A sphere trigger centred at `center`.
void add_trigger_sphere(GameObject& go, float radius, glm::vec3 center);
// The player's capsule mover, feet at the object's origin.
void add_character(GameObject& go, float radius, float height);

}  // namespace sp
