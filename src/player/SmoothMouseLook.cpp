/*
 * Turns look deltas and recoil into a view rotation on each unpaused frame. start() fixes the base
 * orientation and looks up the kit parts; update() then copies the kit's state, apply_look()
 * accumulates yaw and pitch in degrees, and rotate_view() eases the transform towards base * yaw *
 * pitch. The copy comes first because apply_look() may fold the recoil into the angles and clear
 * it in the kit camera.
 */
#include "player/SmoothMouseLook.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene3d/camera.h"
#include "engine/util/mathf.h"
#include "match/GameManager.h"
#include "store/keys.h"

namespace sp {

namespace {

constexpr float kSnapWindow = 0.1f;  // seconds after a forced move in which the view snaps

glm::quat yaw_pitch(float pitch, float yaw) {
    return euler_to_quat({pitch, yaw, 0.0f});
}

}  // namespace

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    // fmod keeps the sign, so 370 becomes 10 and -370 becomes -10. With limits of -360 and 360 the
    // clamp then never bites and yaw can turn without end; with 85 it stops the pitch.
    return clamp(std::fmod(angle, 360.0f), min, max);
}

void SmoothMouseLook::playerRotation(const Transform& Pos) {
    originalRotation = yaw_pitch(0.0f, quat_to_euler(Pos.rotation()).y + 180.0f);
}

void SmoothMouseLook::start() {
    sensitivity = sensitivityAmt = prefs().get_float(keys::Sensitivity) * 10.0f;
    find_kit();
    const GameManager* director = GameManager::instance.get();
    const GameObject* base = director && director->PlayerStartingPos
                                 ? director->PlayerStartingPos.get()
                                 : &game_object();
    const glm::vec3 euler = quat_to_euler(base->transform().rotation());
    originalRotation = yaw_pitch(euler.x, euler.y);
}

void SmoothMouseLook::find_kit() {
    const Camera* main = Camera::main(scene());
    fpkit::KitCamera* link = main ? main->get_component<fpkit::KitCamera>() : nullptr;
    if (!link) link = get_component<fpkit::KitCamera>();
    kit_camera_ = link;
    if (!link || !link->player) return;
    kit_input_ = link->player->get_component<fpkit::LookInput>();
    kit_player_ = link->player->get_component<fpkit::KitPlayer>();
    // The look turns the body; physics must not.
    if (auto* body = link->player->get_component<Rigidbody>()) body->set_freeze_rotation(true);
}

void SmoothMouseLook::pull_kit_state() {
    if (kit_camera_) {
        recoilX = kit_camera_->recoil.x;
        recoilY = kit_camera_->recoil.y;
    }
    if (kit_player_) {
        playerMovedTime = kit_player_->moved_time;
        dzAiming = kit_player_->dz_aiming;
    }
}

void SmoothMouseLook::update() {
    const float scale = time().time_scale();
    // Also keeps a zero time scale from becoming the divisor in rotate_view().
    if (scale <= 0.0f || time().smooth_delta_time() <= 0.0f) return;
    pull_kit_state();
    const float look_x = kit_input_ ? kit_input_->look_x() : input().get_axis("Mouse X");
    const float look_y = kit_input_ ? kit_input_->look_y() : input().get_axis("Mouse Y");
    apply_look(look_x, look_y, scale);
    if (!thirdPerson) rotate_view();
}

void SmoothMouseLook::apply_look(float look_x, float look_y, float scale) {
    const float old_x = rotationX;
    horizontalDelta = rotationX;
    const float step_x = look_x * sensitivityAmt * scale;
    const float step_y = look_y * sensitivityAmt * scale;
    if (!dzAiming) {
        rotationX += step_x;
        rotationY += invertVerticalLook ? -step_y : step_y;
    }
    // At a limit the recoil is folded into the look itself, so it is not lost.
    if (maximumY - step_y < recoilY) {
        rotationY += recoilY;
        recoilY = 0.0f;
        // Cleared at the source too, or pull_kit_state() would bring it back next frame and it
        // would be counted twice.
        if (kit_camera_) kit_camera_->recoil.y = 0.0f;
    }
    if (maximumX - step_x < recoilX) {
        rotationX += recoilX;
        recoilX = 0.0f;
        if (kit_camera_) kit_camera_->recoil.x = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // The limits move against the recoil so that the sum obeys them: with recoil 5 the range is
    // -90 to 80, and rotationY 82 becomes 80, giving inputY 85.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;
    xQuaternion = glm::angleAxis((rotationX + recoilX) * kDeg2Rad, glm::vec3(0, 1, 0));
    yQuaternion = glm::angleAxis((rotationY + recoilY) * kDeg2Rad, glm::vec3(-1, 0, 0));
    // The wrap in ClampAngle() matters here: from 359 a step of 2 lands on 1, a turn of 2 and not
    // of -358.
    horizontalDelta = delta_angle(old_x, rotationX);
}

void SmoothMouseLook::rotate_view() {
    const glm::quat target = originalRotation * xQuaternion * yQuaternion;
    Transform& t = transform();
    if (time().time() > playerMovedTime + kSnapWindow) {
        // At time scale 1 and 60 frames per second this is 0.35 of the remaining turn per frame,
        // with smoothSpeed at 0.35.
        const float factor = smoothSpeed * time().smooth_delta_time() * 60.0f / time().time_scale();
        t.set_rotation(slerp(t.rotation(), target, factor));
    } else {
        t.set_rotation(target);
    }
    const glm::vec3 euler = quat_to_euler(t.rotation());
    t.set_rotation(yaw_pitch(euler.x, euler.y));  // no roll
}

}  // namespace sp
