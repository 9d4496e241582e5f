#pragma once
// The smoothed yaw-and-pitch look of the first-person kit's camera. Look deltas come from the
// kit's LookInput, recoil offsets from the kit camera, the forced-move time and the dead-zone
// flag from the kit player; without those pieces the public fields are used as written.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "kit/fpkit/kit_camera.h"
#include "kit/fpkit/kit_player.h"
#include "kit/fpkit/look_input.h"

namespace sp {

class SmoothMouseLook : public Component {
  public:
    float sensitivity = 4;
    float sensitivityAmt = 4;  // the one applied
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -85;
    float maximumY = 85;
    float rotationX = 0;  // accumulated yaw, degrees
    float rotationY = 0;  // accumulated pitch, degrees
    float smoothSpeed = 0.35f;
    float recoilX = 0;
    float recoilY = 0;
    float inputY = 0;           // published pitch including recoil
    float horizontalDelta = 0;  // published yaw change of the last frame
    float playerMovedTime = 0;  // the view snaps for 0.1 s after this game time
    bool dzAiming = false;      // look input ignored
    bool invertVerticalLook = false;
    bool thirdPerson = false;  // compute, but do not rotate
    glm::quat originalRotation{1, 0, 0, 0};
    glm::quat xQuaternion{1, 0, 0, 0};
    glm::quat yQuaternion{1, 0, 0, 0};

    // Base orientation = a pure yaw of Pos's yaw + 180 degrees.
    void playerRotation(const Transform& Pos);
    // The angle's remainder after division by 360 (sign kept), clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

  protected:
    void start() override;
    void update() override;

  private:
    void find_kit();
    void pull_kit_state();
    void apply_look(float look_x, float look_y, float scale);
    void rotate_view();

    Ref<fpkit::KitCamera> kit_camera_;
    Ref<fpkit::LookInput> kit_input_;
    Ref<fpkit::KitPlayer> kit_player_;
};

}  // namespace sp
