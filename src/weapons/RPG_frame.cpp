// The launcher's frame step: poses, the aim toggle, hold-to-aim, the empty clip and the trigger.
#include "engine/core/engine.h"
#include "weapons/RPG.h"
#include "weapons/weaponselector.h"

namespace sp {

void RPG::update() {
    const float dt = time().delta_time();
    step = speed * dt;
    camera_step(dt);
    report_clip();
    request_step();
    pose_step();
    rotation_step();
    hold_to_aim_step();
    empty_clip_step();
    if (isreloading || !canfire) {
        show_aim(false);
        return;
    }
    show_aim(weaponnextfield != weaponaimFOV);
    trigger_step();
}

// Running blocks the trigger but not aiming, and firing does not end the sprint.
void RPG::pose_step() {
    if (retract) {
        canaim = canfire = false;
        move_towards_local(retractPos, 2.0f * step);
        normal_fields();
        return;
    }
    if (running()) {
        canfire = false;
        move_towards_local(runposition, step);
        wantedrotation = {runXrotation, runYrotation, 0.0f};
        normal_fields();
        return;
    }
    canfire = true;
    wantedrotation = glm::vec3(0.0f);
    aim_toggle();
}

// The core toggle without "inscope", spread or recoil; hold-to-aim overrides it next.
void RPG::toggle_zoom_in() {
    doswitch();
}

void RPG::toggle_zoom_out() {
    move_towards_local(normalposition, step);
    normal_fields();
}

// Pose and zoom follow the held state of "Aim" every frame. Released, the gun steps back to
// the hip only from the hip poses: pulling it there while running or retracted would cancel
// the step toward the run or retracted pose and the gun would never get there.
void RPG::hold_to_aim_step() {
    if (held("Aim") && canaim && !running()) {
        move_towards_local(aimposition, step);
        aim_fields();
        return;
    }
    if (!retract && !running()) move_towards_local(normalposition, step);
    normal_fields();
}

// Only "Fire1": no aim-assist fire request and no crosshair triggers.
bool RPG::trigger_step() {
    const bool firing = held("Fire1");
    if (firing) fire();
    return firing;
}

}  // namespace sp
