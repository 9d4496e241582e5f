// The rifle's ready sequence, poses, aim and belt.
#include "weapons/machinegun.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/log.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kRetractRate = 5.0f;  // units per second, not scaled by `speed`
constexpr float kAxisHeld = 0.1f;
constexpr float kZoomFireBackSeconds = 1.0f;

}  // namespace

Ref<GameObject> machinegun::belt(int number) const {
    const std::array<const Ref<GameObject>*, kBeltRounds> rounds = {
        &bullet1, &bullet2, &bullet3, &bullet4, &bullet5, &bullet6, &bullet7, &bullet8};
    if (number < 1 || number > kBeltRounds) return {};
    return *rounds[static_cast<size_t>(number - 1)];
}

void machinegun::ammoplus() {
    log("machinegun has no ammoplus; the reserve stays at ", ammo);
}

// The core's ready sequence without a magazine and without showing the crosshair at its end.
void machinegun::onstart() {
    stop_sources({&myAudioSource, &fireAudioSource});
    ready_sequence(false, false);
}

void machinegun::on_disable() {
    if (destroying()) return;  // scene teardown: the rig and the player may be gone
    release_interrupted_reload();
    if (!selected) zoom_out_by_step();
}

// Retracts at a fixed rate and runs without a roll; the hip case is the core's.
void machinegun::pose_step() {
    if (retract) {
        canaim = canfire = false;
        move_towards_local(retractPos, kRetractRate * time().delta_time());
        normal_fields();
        return;
    }
    if (running()) {
        canaim = canfire = false;
        move_towards_local(runposition, step);
        normal_fields();
        wantedrotation = {runXrotation, runYrotation, 0.0f};
        if (held("Fire1")) {
            canfire = true;
            wantedrotation = glm::vec3(0.0f);
            playercontrol->running = false;
        }
        return;
    }
    genericShooter::pose_step();
}

// The core toggle without "inscope" and without touching the kick.
void machinegun::toggle_zoom_in() {
    doswitch();
}

void machinegun::toggle_zoom_out() {
    inaccuracy = spreadNormal;
    move_towards_local(normalposition, step);
    normal_fields();
}

void machinegun::doswitch() {
    switch_by_steps();
}

void machinegun::empty_clip_step() {
    belt_step();
}

// The belt shows the rounds left; at 7 nothing changes, so the first shots leave it full.
void machinegun::belt_step() {
    const int left = currentammo;
    if (left >= kBeltRounds) {
        for (int i = 1; i <= kBeltRounds; ++i)
            set_shown(belt(i), true);
        nextbullet = {};
        return;
    }
    if (left == kBeltRounds - 1) return;
    if (left >= 1) {
        for (int i = left + 2; i <= kBeltRounds; ++i)
            set_shown(belt(i), false);
        nextbullet = belt(left + 1);
        return;
    }
    nextbullet = bullet1;
    for (int i = 1; i <= kBeltRounds; ++i)
        set_shown(belt(i), false);
    if (ammo > 0) {
        canreload = true;  // a reserve picked up while the trigger was held still loads
        reload();
        return;
    }
    canfire = false;
    canreload = false;
    // This gun's dry click listens to the trigger's axis alone, not to its button.
    if (input().get_axis_raw("Fire1") > kAxisHeld) {
        if (myAudioSource && !myAudioSource->is_playing()) play_handling(emptySound);
    } else {
        canreload = true;  // a reserve that arrives later can be loaded
    }
}

// The core hold-to-aim-and-fire without "inscope".
void machinegun::zoom_fire_step() {
    if (held("Aim1") && canaim && !running()) {
        move_towards_local(aimposition, step);
        aim_fields();
        zoomfire = true;
        fire();
        return;
    }
    if (!running() && zoomfire) {
        tween_to(normalposition, kZoomFireBackSeconds);
        zoomfire = false;
        normal_fields();
    }
}

}  // namespace sp
