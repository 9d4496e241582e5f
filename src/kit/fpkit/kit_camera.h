#pragma once
// The first-person kit's camera link: sits on the view camera, names the kit player object
// it belongs to and carries the current recoil offsets (degrees) that the kit's weapons
// kick and recover. The look component reads the offsets each frame and may fold them in.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace sp::fpkit {

class KitCamera : public Component {
  public:
    Ref<GameObject> player;  // the object carrying LookInput and KitPlayer
    glm::vec2 recoil{0.0f};  // x: yaw offset, y: pitch offset, degrees

    // Adds a kick to the offsets; non-finite kicks are ignored.
    void kick(glm::vec2 degrees);
};

}  // namespace sp::fpkit
