// Creation, the ready sequence, the rig's messages, deactivation and the frame step with the
// poses and the aim toggle where the pair differs from the core gun.
#include "weapons/akimboShooter.h"

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kStartRecoil = 5.0f;

}  // namespace

akimboShooter::akimboShooter() {
    recoil = kStartRecoil;
    rearm_on_dry_click = true;
    detection_cues = false;
    tween_back_after_throw = false;
    crosshair_while_aiming = true;
}

void akimboShooter::awake() {
    genericShooter::awake();
    if (recoilCamera) recoilComponent = recoilCamera->get_component<shooter::CameraRecoil>();
}

void akimboShooter::onstart() {
    stop_sources({&myAudioSource, &fireAudioSource1, &fireAudioSource2});
    // The crosshair comes back with the next frame step.
    ready_sequence(false, false);
}

void akimboShooter::doRetract() {
    genericShooter::doRetract();
    normal_fields();
}

void akimboShooter::on_disable() {
    if (destroying()) return;  // scene teardown: the rig and the player may be gone
    release_interrupted_reload();
    end_flashes();
    if (!selected) zoom_out_by_step();
}

void akimboShooter::pose_step() {
    if (retract) {
        canaim = canfire = false;
        move_towards_local(retractPos, step);
        normal_fields();
        return;
    }
    if (running()) {
        canfire = false;  // aiming stays as it was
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
    canfire = true;
    wantedrotation = glm::vec3(0.0f);
    aim_toggle();
}

// The core toggle's zoom-out, leaving recoil alone.
void akimboShooter::toggle_zoom_out() {
    set_inscope(1.0f);
    inaccuracy = spreadNormal;
    move_towards_local(normalposition, step);
    normal_fields();
}

void akimboShooter::doswitch() {
    switch_by_steps();
}

}  // namespace sp
