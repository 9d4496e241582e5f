// Creation, the ready sequence, the trigger and empty-clip steps, the alternating shot and the
// per-barrel muzzle flash.
#include "weapons/Thumper.h"

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "kit/shooter/sound_pick.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kKickMin = 0.01f;
constexpr float kKickMax = 0.05f;

}  // namespace

Thumper::Thumper() {
    ammo = 200;
    currentammo = 2;
    clipSize = 2;
    rearm_on_dry_click = true;
    detection_cues = false;
}

void Thumper::awake() {
    genericShooter::awake();
    // Found at creation already, not only at start.
    if (recoilCamera) recoilComponent = recoilCamera->get_component<shooter::CameraRecoil>();
}

// The core ready sequence without the magazine model and without showing the crosshair.
void Thumper::onstart() {
    stop_sources({&myAudioSource, &fireAudioSource});
    ready_sequence(false, false);
}

void Thumper::fire() {
    // The text keeps the count from before the shot until the next trigger frame or reload.
    report_ammo();
    if (!clip_playing()) {
        transform().translate({0.0f, 0.0f, -rng().range(kKickMin, kKickMax)}, Space::Self);
        if (recoilComponent) recoilComponent->kick(recoil);
        start_routine(flashthemuzzle());
        if (firer) {
            firer->muzzle = next_muzzle();
            firer->fire();
        }
        if (fireAudioSource)
            shooter::play_with_random_pitch(fireAudioSource.get(), fireSound, rng());
        if (weaponanim) {
            (*weaponanim)[fireAnim].speed = fireAnimSpeed;
            weaponanim->play(fireAnim);
        }
        const int before = currentammo;
        spend_round();
        if (before <= 1) reload();
    }
    if (!zoomfire) doswitch();
}

// The barrel is chosen at the call, before the shot is counted.
Routine Thumper::flashthemuzzle() {
    const bool right = currentammo == 1;
    return flash(right ? muzzleRight : muzzleLeft, right ? muzzlesmokeright : muzzlesmokeleft,
                 true);
}

// The core's switch without touching `recoil` or "inscope"; the hip branch steps back.
void Thumper::doswitch() {
    switch_by_steps();
}

}  // namespace sp
