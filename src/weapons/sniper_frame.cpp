// The sniper's frame step parts, the hold-to-zoom with its auto-fire arming, and the shot.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/mathf.h"
#include "kit/shooter/sound_pick.h"
#include "weapons/sniper.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kBackToHipSeconds = 1.0f;
constexpr float kToggleBackSeconds = 0.3f;
constexpr float kSwitchSeconds = 1.0f;
constexpr float kZoomInSeconds = 0.3f;
constexpr float kZoomReleaseSeconds = 0.8f;
constexpr float kRecoilZoomed = 1.0f;
constexpr float kRecoilAfterToggle = 3.0f;
constexpr float kRecoilHip = 5.0f;
constexpr float kKickMin = -0.05f;
constexpr float kKickMax = -0.01f;

}  // namespace

void sniper::pose_step() {
    if (retract || running()) {
        if (!retract && held("Fire1")) log_debug("Chal raha hai yeh wala hissa");
        genericShooter::pose_step();  // the core's retracted and running poses
        return;
    }
    canfire = true;
    wantedrotation = glm::vec3(0.0f);
    if (!canaim) {
        tween_to(normalposition, kBackToHipSeconds);
        set_autoshoot(0);
        log_debug("Wapis");
        canaim = true;
    }
    aim_toggle();
}

void sniper::aim_toggle() {
    if (!aim_pressed()) log_debug("<color=red>false</color>");
    genericShooter::aim_toggle();
}

// The toggle's zoom-out tweens back and leaves a live kick.
void sniper::toggle_zoom_out() {
    set_inscope(1.0f);
    inaccuracy = spreadNormal;
    tween_to(normalposition, kToggleBackSeconds);
    recoil = kRecoilAfterToggle;
    normal_fields();
    log_debug(kBackLine);
}

// The core runs its zoom-in ten times over; one tween call does the same here.
void sniper::doswitch() {
    if (b == 0 && playloop) {
        inaccuracy = spreadAim;
        set_autoshoot(0);
        tween_to(aimposition, kSwitchSeconds);
        recoil = kRecoilZoomed;
        aim_fields();
        return;
    }
    inaccuracy = spreadNormal;
    tween_to(normalposition, kSwitchSeconds);
    recoil = kRecoilHip;
    normal_fields();
}

// Hold-to-zoom: zooms without firing; each held frame asks to arm auto fire 0.5 s later.
void sniper::zoom_fire_step() {
    if (held("Aim1") && canaim && !running() && iszzomed) {
        tween_to(aimposition, kZoomInSeconds);
        set_inscope(0.0f);
        aim_fields();
        pressed = true;
        zoomfire = true;
        invoke("zoomfireyahansayhoga", kArmSeconds, [this] { zoomfireyahansayhoga(); });
        return;
    }
    if (!running() && zoomfire) {
        set_inscope(1.0f);
        tween_to(normalposition, kZoomReleaseSeconds);
        normal_fields();
        zoomfire = false;
        // A release disarms at once, so an arm due this frame cannot fire the next one.
        pressed = false;
        set_autoshoot(0);
        log_debug("Done");
        return;
    }
    set_autoshoot(0);
    pressed = false;
}

void sniper::zoomfireyahansayhoga() {
    if (pressed) set_autoshoot(1);
}

void sniper::zoomfalse() {
    iszzomed = true;
    // Timed calls run while the gun is put away; the button is only the held sniper's.
    if (game_object().active_in_hierarchy()) set_shown(zoomfirebtn, true);
}

void sniper::fire() {
    canaim = false;
    iszzomed = false;
    // The block runs 2 s from the latest trigger frame, so every shot gets its full 2 s.
    cancel_invoke("zoomfalse");
    invoke("zoomfalse", kZoomBlockSeconds, [this] { zoomfalse(); });
    set_autoshoot(0);
    // The fire clip ends a frame before its routine goes on to the hand cycling; that frame
    // must not start a second shot.
    if (!clip_playing() && !in_shot_) start_routine(setfire());
    if (currentammo <= 0) reload();
    report_ammo();
    if (!zoomfire) doswitch();
    set_shown(zoomfirebtn, false);
    set_autoshoot(0);
}

Routine sniper::setfire() {
    if (currentammo <= 0) {
        reload();
        // The reload fills the clip later: no shot from an empty clip (it would go below 0).
        if (currentammo <= 0) co_return;
    }
    in_shot_ = true;
    const bool cycles = currentammo > 1;  // the last cartridge goes without hand cycling
    cycling_due_ = cycles;
    shoot();
    co_await seconds(length_of(fireAnim));
    if (cycles) {
        if (weaponanim) weaponanim->play(ejectshellAnim);
        play_handling(readySound);
        start_routine(ejectshell(shellejectdelay));
        co_await seconds(length_of(ejectshellAnim));
    }
    in_shot_ = false;
    cycling_due_ = false;
}

void sniper::shoot() {
    start_routine(flashthemuzzle());
    if (firer) {
        firer->muzzle = muzzle;
        firer->fire();
    }
    if (fireAudioSource) shooter::play_with_random_pitch(fireAudioSource.get(), fireSound, rng());
    glm::vec3 at = transform().local_position();
    at.z += rng().range(kKickMin, kKickMax);
    transform().set_local_position(at);
    if (recoilComponent) recoilComponent->kick(recoil);
    if (weaponanim) weaponanim->play(fireAnim);
    spend_round();
}

}  // namespace sp
