// The gun's frame step in its fixed order, the poses and the aim toggle.
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/mathf.h"
#include "kit/tween/tween_system.h"
#include "weapons/AutoFire.h"
#include "weapons/genericShooter.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kAxisHeld = 0.1f;
constexpr float kRotationBlend = 3.0f;
constexpr float kGrenadeInterval = 1.0f;
constexpr float kBackToHipSeconds = 0.1f;
constexpr float kZoomFireBackSeconds = 1.0f;
constexpr int kAimPasses = 10;  // the zoom-in moves the gun up to ten steps in one call

}  // namespace

// An on-screen control drives its axis directly, so the raw value is what counts.
bool genericShooter::held(std::string_view control) {
    return input().get_button(control) || input().get_axis_raw(control) > kAxisHeld;
}

bool genericShooter::aim_pressed() {
    return input().get_button_down("Aim") || input().get_axis_raw("Aim") > kAxisHeld;
}

void genericShooter::update() {
    if (input().get_button("Reload") && currentammo != clipSize && ammo > 0) reload();
    const float dt = time().delta_time();
    step = speed * dt;
    if (firer) firer->spread = inaccuracy;
    camera_step(dt);
    report_clip();
    request_step();
    pose_step();
    rotation_step();
    empty_clip_step();
    if (isreloading || !canfire) {
        show_aim(false);
        return;
    }
    // The crosshair hides while the weapon camera aims.
    show_aim(crosshair_while_aiming || weaponnextfield != weaponaimFOV);
    trigger_step();
    zoom_fire_step();
}

void genericShooter::camera_step(float dt) {
    if (Camera* main = Camera::main(scene()))
        main->set_field_of_view(lerp(main->field_of_view(), nextField, fov_blend * dt));
    if (weaponcamera)
        weaponcamera->set_field_of_view(
            lerp(weaponcamera->field_of_view(), weaponnextfield, fov_blend * dt));
}

// Grenade and melee requests; both need the gun idle.
void genericShooter::request_step() {
    const float now = time().time_since_level_load();
    if (input().get_button("ThrowGrenade") && !clip_playing() && inventory &&
        inventory->grenade > 0 && canfire && now > inventory->lastGrenade + kGrenadeInterval) {
        inventory->lastGrenade = now;
        start_routine(setThrowGrenade());
    }
    if (input().get_button("Melee") && !clip_playing() && canfire) start_routine(setMelee());
}

void genericShooter::pose_step() {
    if (retract) {
        canaim = canfire = false;
        move_towards_local(retractPos, 2.0f * step);
        normal_fields();
        return;
    }
    if (running()) {
        canaim = canfire = false;
        move_towards_local(runposition, step);
        normal_fields();
        wantedrotation = {runXrotation, runYrotation, runZrotation};
        if (held("Fire1")) {
            // Firing ends the sprint.
            canfire = true;
            wantedrotation = glm::vec3(0.0f);
            playercontrol->running = false;
        }
        return;
    }
    canfire = true;
    wantedrotation = glm::vec3(0.0f);
    if (!canaim) {
        tween_to(normalposition, kBackToHipSeconds);
        canaim = true;
    }
    aim_toggle();
}

// A press zooms in, the next press zooms out. `a` and `b` count the frames of the last
// zoom-in and zoom-out presses; `selected` flips only once the press is over.
void genericShooter::aim_toggle() {
    if (!aim_pressed()) {
        if (a > 0) {
            selected = false;
        } else if (b > 0) {
            selected = true;
            playloop = false;
        }
        return;
    }
    if (!canaim || running()) return;
    if (selected) {
        playloop = true;
        toggle_zoom_in();
        b = 0;
        a += 1;
        return;
    }
    a = 0;
    b += 1;
    toggle_zoom_out();
}

void genericShooter::toggle_zoom_in() {
    set_inscope(0.0f);
    doswitch();
}

void genericShooter::toggle_zoom_out() {
    set_inscope(1.0f);
    inaccuracy = spreadNormal;
    move_towards_local(normalposition, step);
    recoil = 0;
    normal_fields();
}

// Zooms in only while b is 0 (the gun travels up to ten steps in one call).
void genericShooter::doswitch() {
    if (b == 0 && playloop) {
        for (int i = 0; i < kAimPasses; ++i) {
            inaccuracy = spreadAim;
            move_towards_local(aimposition, step);
            aim_fields();
            recoil = 0;
        }
        return;
    }
    inaccuracy = spreadNormal;
    set_inscope(1.0f);
    recoil = 0;
    normal_fields();
}

void genericShooter::switch_by_steps() {
    if (b == 0 && playloop) {
        for (int i = 0; i < kAimPasses; ++i) {
            inaccuracy = spreadAim;
            move_towards_local(aimposition, step);
            aim_fields();
        }
        return;
    }
    inaccuracy = spreadNormal;
    move_towards_local(normalposition, step);
    normal_fields();
}

void genericShooter::rotation_step() {
    const glm::quat wanted = euler_to_quat(wantedrotation);
    transform().set_local_rotation(
        slerp(transform().local_rotation(), wanted, kRotationBlend * step));
}

// An empty clip reloads from the reserve; with no reserve the gun is dry until ammo arrives.
void genericShooter::empty_clip_step() {
    if (currentammo > 0) return;
    if (ammo > 0) {
        // A dry click with the trigger held cleared the flag; without this a reserve picked up
        // meanwhile would never load and the gun would keep firing into negative counts.
        canreload = true;
        reload();
        return;
    }
    canfire = false;
    canreload = false;
    const bool clicking = myAudioSource && myAudioSource->is_playing();
    if (!held("Fire1") || (rearm_on_dry_click && clicking)) {
        canreload = true;  // a reserve that arrives later can be loaded
    } else if (myAudioSource && !clicking) {
        play_handling(emptySound);
    }
}

bool genericShooter::trigger_step() {
    AutoFire* autofire = AutoFire::instance.get();
    const bool firing = held("Fire1") || (autofire && autofire->fire);
    if (firing) fire();
    set_crosshair_triggers(firing);
    if (autofire && detection_cues) {
        if (!firing)
            set_shown(autofire->redcrosshair, false);
        else if (autofire->autofireshoot)
            set_shown(autofire->redcrosshair, true);
    }
    return firing;
}

void genericShooter::set_crosshair_triggers(bool firing) const {
    AutoFire* autofire = AutoFire::instance.get();
    weaponselector* rig =
        autofire && autofire->weapon_selector ? autofire->weapon_selector.get() : inventory.get();
    if (!rig || !rig->AIM) return;
    auto* animator = rig->AIM->get_component<Animator>();
    if (!animator) return;
    animator->set_trigger(firing ? "vibrate" : "vibrateOff");
    if (detection_cues) animator->set_trigger(firing ? "detect" : "detectOff");
}

// Hold-to-aim-and-fire; its release tweens back to the hip.
void genericShooter::zoom_fire_step() {
    if (held("Aim1") && canaim && !running()) {
        move_towards_local(aimposition, step);
        aim_fields();
        zoomfire = true;
        set_inscope(0.0f);
        fire();
        return;
    }
    if (!running() && zoomfire) {
        set_inscope(1.0f);
        tween_to(normalposition, kZoomFireBackSeconds);
        zoomfire = false;
        normal_fields();
    }
}

}  // namespace sp
