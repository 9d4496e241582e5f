// The shotgun's ready sequence, poses, aim and dry clip.
#include "weapons/shotgun.h"

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/log.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kZoomedRecoil = 1.0f;
constexpr float kHipRecoil = 5.0f;
constexpr const char* kZoomOutLine = "<color=white>Wapis jana he ab . . . </color>";

}  // namespace

// The core's ready sequence with the hand shell put away first, without a magazine, and
// without showing the crosshair at its end.
void shotgun::onstart() {
    set_shown(handshell, false);
    stop_sources({&myAudioSource, &fireAudioSource});
    ready_sequence(false, false);
}

void shotgun::on_enable() {
    genericShooter::on_enable();
    cycling_ = false;  // deactivation stopped the shot routine
}

void shotgun::on_disable() {
    if (!destroying() && !selected) log_debug(kZoomOutLine);
    genericShooter::on_disable();
}

// Retracting applies the core move twice per frame.
void shotgun::pose_step() {
    if (retract) {
        for (int pass = 0; pass < 2; ++pass) {
            canaim = canfire = false;
            move_towards_local(retractPos, 2.0f * step);
            normal_fields();
        }
        return;
    }
    if (running() && held("Fire1")) log_debug("Chal raha hai yeh wala hissa");
    genericShooter::pose_step();
}

void shotgun::aim_toggle() {
    if (!aim_pressed()) log_debug("<color=red>false</color>");
    genericShooter::aim_toggle();
}

// The core toggle's zoom-out, restoring the hip kick.
void shotgun::toggle_zoom_out() {
    log_debug(kZoomOutLine);
    set_inscope(1.0f);
    inaccuracy = spreadNormal;
    move_towards_local(normalposition, step);
    recoil = kHipRecoil;
    normal_fields();
}

// Zoomed shots kick less; "inscope" is left alone here.
void shotgun::doswitch() {
    const bool zooming_in = b == 0 && playloop;
    switch_by_steps();
    recoil = zooming_in ? kZoomedRecoil : kHipRecoil;
}

void shotgun::zoom_fire_step() {
    const bool was_zoomed = zoomfire;
    genericShooter::zoom_fire_step();
    if (was_zoomed && !zoomfire) log_debug("Done");
}

}  // namespace sp
