#pragma once
// One hit on a character, as the bot layer passes it on: from a gun, a hit zone or the
// "Damage" message.
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace sp::botlayer {

struct Hit {
    float amount = 0.0f;
    glm::vec3 point{0.0f};      // where it struck; zero when the sender does not say
    glm::vec3 normal{0.0f};     // the struck surface's normal, when known
    glm::vec3 direction{0.0f};  // the way the hit travelled; a killed body falls along it
    Ref<GameObject> source{};   // who fired
    bool from_player = false;
    bool head = false;   // a head zone took it
    bool blast = false;  // an explosion
};

}  // namespace sp::botlayer
