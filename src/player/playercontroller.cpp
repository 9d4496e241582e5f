// The frame step in its fixed order, the heading, the health display and the pain flash.
#include "player/playercontroller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/util/mathf.h"
#include "kit/shooter/effect_pool.h"
#include "match/GameManager.h"

namespace sp {

namespace {

constexpr float kPainFlashSeconds = 0.2f;
constexpr float kViewDropSpeed = 4.0f;  // units per second the view sinks or rises
constexpr int kReservedHitArrows = 8;   // shown 1 s each

}  // namespace

void playercontroller::awake() {
    reference = scene().create("reference");
    if (weaponroot) weaponanimator = weaponroot->get_component<Animator>();
    if (head) headanimator = head->get_component<Animator>();
    controller = get_component<CharacterController>();
    rotatescript = get_component<playerrotate>();
    // Hit arrows come from copies built now: a burst of hits would build them mid-match.
    if (DamageIndicator)
        scene().system<shooter::EffectPool>().reserve(DamageIndicator, kReservedHitArrows);
}

void playercontroller::start() {
    speed = normalspeed;
    view_on_body_ = mycamera && mycamera->transform().parent() == &transform();
    if (view_on_body_) standing_eye_ = mycamera->transform().local_position().y;
    // The flash's alpha starts at 0, at once and whatever the time scale.
    if (painflashtexture) painflashtexture->color.w = 0.0f;
}

void playercontroller::on_destroy() {
    if (reference && !reference->destroying()) destroy(*reference);
}

void playercontroller::update() {
    check_required();
    update_heading();
    if (controller) {
        const float h = input().get_axis_raw("Horizontal");
        const float v = input().get_axis_raw("Vertical");
        localvelocity = transform().inverse_transform_direction(controller->velocity());
        if (climbladder && !controller->is_grounded() && canclimb)
            climb_step(v);
        else
            ground_and_air_step(h, v);
    }
    death_step();
    if (controller) {
        animate(controller->is_grounded());
        controller->move(moveDirection * time().delta_time());
        ground_contact_step();
    }
    view_height_step();
    update_display();
    pain_flash_step();
}

// The mover and the camera must be configured; each missing one is logged once.
void playercontroller::check_required() {
    if (!controller && !warned_mover_) {
        log("playercontroller on '", name(), "': no CharacterController, the body cannot move");
        warned_mover_ = true;
    }
    if (!mycamera && !warned_camera_) {
        log("playercontroller on '", name(), "': no mycamera configured, forward stays fixed");
        warned_camera_ = true;
    }
}

// The heading follows the view; a view that has not turned leaves it as it is.
void playercontroller::update_heading() {
    if (!mycamera || !reference) return;
    const glm::quat view = mycamera->transform().rotation();
    if (heading_known_ && view == heading_view_) return;
    heading_view_ = view;
    heading_known_ = true;
    const float yaw = quat_to_euler(view).y;
    reference->transform().set_rotation(euler_to_quat({0.0f, yaw, 0.0f}));
    forward = reference->transform().forward();
    right = {forward.z, 0.0f, -forward.x};
}

void playercontroller::animate(bool grounded) {
    const float moved = glm::length(localvelocity);
    for (Animator* animator : {weaponanimator.get(), headanimator.get()}) {
        if (!animator) continue;
        animator->set_bool("grounded", grounded);
        animator->set_float("speed", moved, dampTime, 0.1f);
    }
}

// A crouch lowers the view with the body, so cover hides the player's eyes as well as its feet.
void playercontroller::view_height_step() {
    if (!view_on_body_ || !mycamera) return;
    const float drop = crouching ? std::max(normalHeight - crouchHeight, 0.0f) : 0.0f;
    Transform& view = mycamera->transform();
    glm::vec3 at = view.local_position();
    at.y = move_towards(at.y, standing_eye_ - drop, kViewDropSpeed * time().delta_time());
    view.set_local_position(at);
}

void playercontroller::update_display() {
    const int shown = round_to_int(round_half_even(hitpoints / 10.0f));
    if (healthtext) healthtext->text = to_text(shown);
    if (GameManager* director = GameManager::instance.get(); director && director->healthSlider)
        director->healthSlider->set_fill_amount(static_cast<float>(shown) / 100.0f);
}

void playercontroller::pain_flash_step() {
    if (!paintrue) return;
    if (painflashtexture) painflashtexture->game_object().set_active(true);
    if (!is_invoking("wait")) invoke("wait", kPainFlashSeconds, [this] { wait(); });
}

void playercontroller::wait() {
    if (painflashtexture) painflashtexture->game_object().set_active(false);
    paintrue = false;
}

bool playercontroller::on_message(const Message& message) {
    if (!message.is("Damage")) return false;
    Damage(message.as_float());
    return true;
}

}  // namespace sp
