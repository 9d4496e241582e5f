#pragma once
// A spent case thrown from a gun's port: it flies on its launch velocity under gravity,
// tumbling, and comes to rest at the height of the ground found below the port. No collider
// and no rigid body, so a burst of fire adds nothing to the physics world.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp::shooter {

class SpentShell : public Component {
  public:
    float gravity = 9.81f;  // m/s^2, downwards

    // velocity in m/s and spin in degrees/s, both in world space.
    void launch(glm::vec3 velocity, glm::vec3 spin);
    bool resting() const { return resting_; }

  protected:
    void update() override;

  private:
    glm::vec3 velocity_{0.0f};
    glm::vec3 spin_{0.0f};
    float rest_height_ = 0.0f;
    bool resting_ = true;
};

}  // namespace sp::shooter
