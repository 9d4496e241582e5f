// The shotgun's shot and pump, and its shell-by-shell reload.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/log.h"
#include "kit/shooter/sound_pick.h"
#include "weapons/shotgun.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kKickMin = -0.05f;  // gun kick along local z: always back
constexpr float kKickMax = -0.01f;
constexpr float kShellInHand = 0.4f;     // share of the one-shell clip before it is in
constexpr float kAfterShell = 0.8f;      // share of the one-shell clip after that
constexpr float kLastShellDelay = 1.5f;  // times shellejectdelay

}  // namespace

float shotgun::length_of(const std::string& clip) const {
    return weaponanim ? weaponanim->clip_length(clip) : 0.0f;
}

// The shot routine paces the gun: no shot until the pump of the last one is over. The fire
// clip stops a frame before the routine starts the pump, so the clip alone would let a shot in.
void shotgun::fire() {
    report_ammo();
    if (!clip_playing() && !cycling_) {
        glm::vec3 at = transform().local_position();
        at.z += rng().range(kKickMin, kKickMax);
        transform().set_local_position(at);
        if (recoilComponent) recoilComponent->kick(recoil);
        start_routine(setfire());
        if (currentammo <= 0) reload();
    }
    if (!zoomfire) doswitch();
}

Routine shotgun::setfire() {
    cycling_ = true;
    const bool pump = currentammo > 1;
    if (currentammo <= 0) reload();
    if (currentammo > 0) {  // an empty clip that could not reload has nothing to shoot
        shoot();
        co_await seconds(length_of(fireAnim));
        if (pump) {
            play_handling(pumpSound);
            if (weaponanim) weaponanim->play(pumpAnim);
            start_routine(ejectshell(shellejectdelay));
            co_await seconds(length_of(pumpAnim));
        }
    }
    cycling_ = false;
}

// Every pellet is one ray with its own spread.
void shotgun::shoot() {
    start_routine(flashthemuzzle());
    if (firer) {
        firer->muzzle = muzzle;
        firer->fire();
    }
    if (fireAudioSource) shooter::play_with_random_pitch(fireAudioSource.get(), fireSound, rng());
    if (weaponanim) weaponanim->play(fireAnim);
    spend_round();
}

// The loading routine plays every clip and sound. Like a shot, it waits for the pump.
void shotgun::reload() {
    if (clip_playing() || cycling_ || !canreload || isreloading) return;
    if (!selected) {
        log_debug("<color=white>Wapis jana he ab . . . </color>");
        zoom_out_bookkeeping(1.0f);
    }
    if (playercontrol) playercontrol->aimingandcrouching = false;
    start_routine(setreload(0.0f));
}

// One shell per pass until the clip is full or the reserve is empty; firing waits for the end.
Routine shotgun::setreload(float /*waitTime*/) {
    isreloading = true;
    canaim = false;
    if (inventory) inventory->canswitch = false;
    if (playercontrol) playercontrol->canclimb = false;
    if (weaponanim) weaponanim->play(toreloadAnim);
    co_await seconds(length_of(toreloadAnim));
    while (currentammo < clipSize && ammo > 0) {
        if (weaponanim) weaponanim->play(reloadonceAnim);
        play_handling(reloadonceSound);
        set_shown(handshell, true);
        const float once = length_of(reloadonceAnim);
        co_await seconds(once * kShellInHand);
        ammo -= 1;
        currentammo += 1;
        set_shown(handshell, false);
        report_reserve();
        co_await seconds(once * kAfterShell);
    }
    play_handling(reloadlastSound);
    if (weaponanim) weaponanim->play(reloadlastAnim);
    start_routine(ejectshell(shellejectdelay * kLastShellDelay));
    co_await seconds(length_of(reloadlastAnim));
    if (playercontrol) playercontrol->canclimb = true;
    isreloading = false;
    canaim = true;
    if (inventory) inventory->canswitch = true;
}

// Started after every pump; ends at once unless shells are ejected.
Routine shotgun::ejectshell(float waitTime) {
    if (!useshellejection) return Routine();
    return genericShooter::ejectshell(waitTime);
}

}  // namespace sp
