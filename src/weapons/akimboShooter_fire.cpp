// The alternating shot, the two muzzle flashes and shell ports, the reload and the grenade
// throw where the pair differs from the core gun.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "kit/shooter/sound_pick.h"
#include "weapons/akimboShooter.h"

namespace sp {

namespace {

constexpr float kKickBackMin = 0.01f;
constexpr float kKickBackMax = 0.05f;

}  // namespace

// The text is refreshed before the shot, so it shows the count from before the last shot
// until the next trigger frame or reload.
void akimboShooter::fire() {
    report_ammo();
    if (!clip_playing()) {
        transform().translate({0.0f, 0.0f, -rng().range(kKickBackMin, kKickBackMax)});
        if (recoilComponent) recoilComponent->kick(recoil);
        fire_pistol(fireleft);
        if (currentammo <= 0) reload();
    }
    if (!zoomfire) doswitch();
}

void akimboShooter::fire_pistol(bool second) {
    start_routine(second ? flashthemuzzle2() : flashthemuzzle1());
    if (firer) {
        firer->muzzle = second ? muzzle2 : muzzle1;
        firer->fire();
    }
    const Ref<AudioSource>& source = second ? fireAudioSource2 : fireAudioSource1;
    if (source) shooter::play_with_random_pitch(source.get(), fireSound, rng());
    if (weaponanim) {
        const std::string& clip = second ? fireAnim2 : fireAnim1;
        (*weaponanim)[clip].speed = fireAnimSpeed;
        weaponanim->play(clip);
    }
    spend_round();
    start_routine(second ? ejectshell2(shellejectdelay) : ejectshell1(shellejectdelay));
    fireleft = !second;
}

// Only the first pistol's flash kicks the rayfirer camera's field of view.
Routine akimboShooter::flashthemuzzle1() {
    return flash(muzzle1, muzzlesmoke1, true);
}

Routine akimboShooter::flashthemuzzle2() {
    return flash(muzzle2, muzzlesmoke2, false);
}

void akimboShooter::end_flashes() {
    set_shown(muzzle1, false);
    set_shown(muzzle2, false);
    rest_rayfirer_fov();
}

// The pair's shell routines check the ejection flag themselves.
Routine akimboShooter::ejectshell1(float waitTime) {
    return useshellejection ? eject_from(shellPos1, waitTime) : Routine();
}

Routine akimboShooter::ejectshell2(float waitTime) {
    return useshellejection ? eject_from(shellPos2, waitTime) : Routine();
}
// No magazine routine; a zoom-out steps back instead of tweening.
void akimboShooter::reload() {
    if (clip_playing() || !canreload || isreloading) return;
    if (!selected) zoom_out_by_step();
    const float length = weaponanim ? weaponanim->clip_length(reloadAnim) : 0.0f;
    start_routine(setreload(length));
    play_handling(reloadSound);
    if (weaponanim) weaponanim->play(reloadAnim);
    if (playercontrol) playercontrol->aimingandcrouching = false;
}

}  // namespace sp
