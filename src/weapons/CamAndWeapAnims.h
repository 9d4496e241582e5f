#pragma once
// Motion offsets for the camera and the weapon; the shooter kit's motion components read them.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {

class CamAndWeapAnims : public Component {
  public:
    glm::vec3 camPosAnim{0.0f};
    glm::vec3 camAngleAnim{0.0f};
    glm::vec3 weapPosAnim{0.0f};
    glm::vec3 weapAngleAnim{0.0f};
};

}  // namespace sp
