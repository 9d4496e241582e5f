#pragma once
// The yaw look of the player body: "Mouse X" turns it, at the aim sensitivity while "Aim" is
// held and at the saved sensitivity otherwise, with an optional random yaw kick that returns
// over time. On a ladder the body faces the ladder. While the aim assist is locked on a
// target the body is left alone (the assist turns the view) and catches up afterwards.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "weapons/AutoAiming.h"

namespace sp {

class playerrotate : public Component {
  public:
    float sensitivityX = 6;  // degrees of yaw per unit of "Mouse X"; recomputed every frame
    float minimumX = -360;
    float maximumX = 360;
    float rotationX = 0;  // accumulated yaw, degrees
    float aimSens = 2;
    float normalSens = 3;  // kept for configuration; the saved sensitivity is used instead
    bool climbing = false;
    glm::vec3 ladderforward{0, 0, 1};
    bool stop = false;  // cursor released (desktop), flipped while Escape is held
    float offsetX = 0;
    float totalOffsetX = 0;
    float resetSpeed = 1;
    float resetDelay = 0;
    float maxKickback = 0;
    float smoothFactor = 2;
    glm::quat originalRotation{1, 0, 0, 0};
    glm::quat tRotation{1, 0, 0, 0};
    glm::quat ladderrotation{1, 0, 0, 0};
    Ref<AutoAiming> autoaim;  // required

    // The renderer's cursor state: confined and shown while released, else locked.
    bool cursor_locked() const { return !stop; }

  protected:
    void start() override;
    void update() override;

  private:
    void kick_step(float p);
    void turn_towards_target();

    bool warned_no_autoaim_ = false;
};

}  // namespace sp
