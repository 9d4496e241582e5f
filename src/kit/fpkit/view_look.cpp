/*
 * Holds the view's pitch and yaw and rebuilds the local rotation from them. Changes pass through
 * set_angles, which limits them and calls apply, so angles and transform stay in step. late_update
 * joins axis input and recoil into one pitch step.
 */
#include "kit/fpkit/view_look.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/mathf.h"

namespace sp::fpkit {

void ViewLook::awake() {
    recoil_ = get_component<shooter::CameraRecoil>();
    const glm::vec3 euler = quat_to_euler(transform().local_rotation());
    // apply turns pitch about negative x, so the euler x changes sign: 10 becomes a pitch of -10.
    set_angles(-delta_angle(0.0f, euler.x), delta_angle(0.0f, euler.y));
}

void ViewLook::set_angles(float pitch, float yaw) {
    if (std::isfinite(pitch)) pitch_ = clamp(pitch, minimum_pitch, maximum_pitch);
    if (std::isfinite(yaw)) yaw_ = delta_angle(0.0f, yaw);
    apply();
}

void ViewLook::add_pitch(float degrees) {
    set_angles(pitch_ + degrees, yaw_);
}

void ViewLook::look_at(glm::vec3 point) {
    const Transform* parent = transform().parent();
    glm::vec3 to = point - transform().position();
    // The angles are relative to the parent, so the world direction is turned into its space.
    if (parent) to = glm::inverse(parent->rotation()) * to;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    if (!(flat > 1e-6f || std::abs(to.y) > 1e-6f)) return;
    // Straight above or below there is no heading, so the current yaw is kept.
    const float yaw = flat > 1e-6f ? std::atan2(to.x, to.z) * kRad2Deg : yaw_;
    set_angles(std::atan2(to.y, flat) * kRad2Deg, yaw);
}

void ViewLook::late_update() {
    float step = 0.0f;
    // Paused or frozen: the look stays where it is.
    if (input_enabled && time().time_scale() > 0.0f) {
        const float rate = sensitivity_source ? sensitivity_source() : sensitivity;
        step = input().get_axis(vertical_axis) * rate;
        if (invert) step = -step;
    }
    if (!recoil_) recoil_ = get_component<shooter::CameraRecoil>();
    // Recoil is taken even while input is off or time stands still, and invert does not affect it.
    if (recoil_) step += recoil_->take_pending();
    if (step != 0.0f)
        add_pitch(step);
    else
        apply();
}

// Yaw about the body's up, then pitch about the turned right axis; positive pitch is up.
void ViewLook::apply() {
    const glm::quat yaw = glm::angleAxis(yaw_ * kDeg2Rad, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(pitch_ * kDeg2Rad, glm::vec3(-1, 0, 0));
    transform().set_local_rotation(yaw * pitch);
}

}  // namespace sp::fpkit
