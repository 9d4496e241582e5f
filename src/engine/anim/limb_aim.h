#pragma once
// A one-bone inverse-kinematics goal: each late update the limb (this object) turns so that its
// `axis` points from its own position at the target's. Its rest pose is kept while there is no
// target, and the turn always starts from the rest pose, so a target that moves away and back
// gives the same pose again.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class GameObject;

class LimbAim : public Component {
  public:
    Ref<GameObject> target;             // empty: the limb keeps its rest pose
    glm::vec3 axis{0.0f, -1.0f, 0.0f};  // along the limb, in its own space (an arm hangs down)

  protected:
    void awake() override;
    void late_update() override;

  private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation when created
};

}  // namespace sp
