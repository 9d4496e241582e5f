// The rifle's shot, its short and long reloads, and the grenade throw.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "weapons/machinegun.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kKick = 0.05f;  // gun kick along local z, either way
constexpr float kPitchBase = 0.9f;
constexpr float kPitchRange = 0.2f;
constexpr int kShortReloadBelow = 6;
constexpr float kFillAt = 0.35f;  // share of the reload clip before the clip is filled

}  // namespace

// A playing clip skips the shot and puts the cartridge of the next shot back on the belt.
void machinegun::fire() {
    report_ammo();
    if (clip_playing())
        set_shown(nextbullet, true);
    else
        shoot();
    if (!zoomfire) doswitch();
}

void machinegun::shoot() {
    set_shown(nextbullet, false);
    glm::vec3 at = transform().local_position();
    at.z += rng().range(-kKick, kKick);
    transform().set_local_position(at);
    start_routine(flashthemuzzle());
    if (recoilComponent) recoilComponent->kick(recoil);
    if (firer) {
        firer->muzzle = muzzle;
        firer->fire();
    }
    if (fireAudioSource) {
        fireAudioSource->clip = fireSound;
        fireAudioSource->set_pitch(kPitchBase + kPitchRange * rng().value());
        fireAudioSource->play();
    }
    if (weaponanim) {
        (*weaponanim)[fireAnim].speed = fireAnimSpeed;
        weaponanim->play(fireAnim);
    }
    spend_round();
    start_routine(ejectshell(shellejectdelay));
    if (currentammo <= 0) reload();
}

// A part-used clip or a small reserve takes the short reload clip.
void machinegun::reload() {
    if (clip_playing() || !canreload || isreloading) return;
    if (!selected) zoom_out_by_step();
    const bool short_one =
        (currentammo >= 1 && currentammo <= kShortReloadBelow) || ammo < kShortReloadBelow;
    const std::string& anim = short_one ? reload2Anim : reloadAnim;
    const float length = weaponanim ? weaponanim->clip_length(anim) : 0.0f;
    start_routine(setreload(length));
    play_handling(short_one ? reload2Sound : reloadSound);
    if (weaponanim) weaponanim->play(anim);
}

Routine machinegun::setreload(float waitTime) {
    if (playercontrol) playercontrol->canclimb = false;
    if (inventory) inventory->canswitch = false;
    oldammo = currentammo;
    isreloading = true;
    canaim = false;
    co_await seconds(waitTime * kFillAt);
    const int loaded = std::min(clipSize, ammo);
    currentammo = loaded;
    ammo -= loaded;
    report_reserve();
    co_await seconds(waitTime * (1.0f - kFillAt));
    isreloading = false;
    canaim = true;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
}

// Started after every shot; ends at once unless shells are ejected.
Routine machinegun::ejectshell(float waitTime) {
    if (!useshellejection) return Routine();
    return genericShooter::ejectshell(waitTime);
}

}  // namespace sp
