#include "player/playerrotate.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/mathf.h"
#include "player/look_rotation.h"
#include "store/keys.h"

namespace sp {

namespace {

constexpr float kTurnRate = 25.0f;  // slerp factor per second before the smoothing divide
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void playerrotate::start() {
    originalRotation = transform().local_rotation();
}

void playerrotate::update() {
    if (input().get_key("escape")) stop = !stop;
    sensitivityX =
        input().get_button("Aim") ? aimSens : prefs().get_float(keys::Sensitivity) * 10.0f;
    const float p = input().get_axis("Mouse X") * sensitivityX;
    rotationX += p;
    kick_step(p);
    if (climbing) {
        ladderrotation = look_rotation(ladderforward, kUp);
        tRotation = originalRotation = ladderrotation;
        rotationX = 0;
    } else {
        tRotation = originalRotation * glm::angleAxis(rotationX * kDeg2Rad, kUp);
    }
    turn_towards_target();
}

// The yaw kick: a random-signed offset that accumulates up to maxKickback and returns at
// resetSpeed after resetDelay. With the default zero kick it leaves rotationX as it is.
void playerrotate::kick_step(float p) {
    const float dt = time().delta_time();
    const float d = resetSpeed * dt;
    float b = totalOffsetX > 0 ? clamp(d, 0.0f, totalOffsetX) : clamp(-d, totalOffsetX, 0.0f);
    if (resetDelay > 0) {
        resetDelay = clamp(resetDelay - dt, 0.0f, resetDelay);
        b = 0;
    }
    if (rng().value() < 0.5f) offsetX = -offsetX;
    if ((0 <= totalOffsetX && totalOffsetX < maxKickback) ||
        (-maxKickback < totalOffsetX && totalOffsetX <= 0))
        totalOffsetX += offsetX;
    else
        resetDelay /= 2;
    if (rotationX < -360) rotationX += 360;
    if (rotationX > 360) rotationX -= 360;
    rotationX = clamp(rotationX, minimumX, maximumX) + offsetX - b;
    if (p < 0) totalOffsetX += p;  // turning left eats the kick
    totalOffsetX = std::max(totalOffsetX - b, 0.0f);
}

void playerrotate::turn_towards_target() {
    const float k = clamp(totalOffsetX * smoothFactor, 1.0f, smoothFactor);
    if (!autoaim) {
        if (!warned_no_autoaim_) log("playerrotate on '", name(), "': no autoaim configured");
        warned_no_autoaim_ = true;
    } else if (autoaim->locked) {
        return;  // the aim assist turns the view
    }
    const float dt = time().delta_time();
    const float factor = smoothFactor > 0 ? k * dt * kTurnRate / smoothFactor : 1.0f;
    transform().set_local_rotation(slerp(transform().local_rotation(), tRotation, factor));
}

}  // namespace sp
