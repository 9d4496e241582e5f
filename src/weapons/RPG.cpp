// Creation, start, the ready sequence, the rocket shot, the switch, the reload and the grenade
// throw of the launcher.
#include "weapons/RPG.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "kit/shooter/sound_pick.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kKickMin = 0.01f;
constexpr float kKickMax = 0.05f;

}  // namespace

RPG::RPG() {
    recoil = 5;
    rearm_on_dry_click = true;
    tween_back_after_throw = false;
    clipSize = 20;
    ammo = 200;
    currentammo = 20;
}

void RPG::awake() {
    if (player) playercontrol = player->get_component<playercontroller>();
    weaponanim = get_component<Animation>();
    if (recoilCamera) recoilComponent = recoilCamera->get_component<shooter::CameraRecoil>();
}

// The reserve keeps its scene value.
void RPG::start() {
    clipSize = currentammo;
    normal_fields();
    if (weaponanim) weaponanim->stop();
    onstart();
}

void RPG::onstart() {
    for (const Ref<AudioSource>* source : {&myAudioSource, &fireAudioSource})
        if (*source) (*source)->stop();
    if (!inventory && player) {
        inventory = player->get_component<weaponselector>();
        if (inventory) inventory->InitCurrentWeaponAmmo(ammo);
    }
    // Like every gun taking over, the launcher puts its clip and reserve on both counters.
    report_reserve();
    show_aim(false);
    if (weaponanim) weaponanim->stop();
    if (isreloading) {
        // A reload cut short by a switch away: its routine stopped with the object, and the
        // reload guard would otherwise refuse it for good. One that has not loaded yet starts
        // over; one that has only finishes, so the reserve is not charged twice.
        stop_routine(reload_routine_);
        isreloading = false;
        if (!reload_loaded_) {
            reload();
            return;
        }
        end_reload();
    }
    set_shown(rocket, true);
    play_handling(readySound);
    if (weaponanim) weaponanim->play(readyAnim);
    canaim = true;
    canfire = true;
}

// `isreloading` survives a switch away; only the rig and the player are let go.
void RPG::on_enable() {}

void RPG::on_disable() {
    if (destroying() || !isreloading) return;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
}

void RPG::fire() {
    if (!clip_playing()) {
        start_routine(flashthemuzzle());
        transform().translate({0.0f, 0.0f, -rng().range(kKickMin, kKickMax)}, Space::Self);
        if (recoilComponent) recoilComponent->kick(recoil);
        set_shown(rocket, false);
        if (projectile && projectilePos) {
            const Transform& at = projectilePos->transform();
            last_projectile_ = scene().instantiate(projectile, at.position(), at.rotation());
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
    doswitch();
    report_ammo();
}

Routine RPG::flashthemuzzle() {
    return flash(muzzle, muzzlesmoke, false);
}

// Pose and fields of view only: the launcher has no spread and no recoil bookkeeping.
void RPG::doswitch() {
    if (b == 0 && playloop) {
        for (int i = 0; i < 10; ++i) {
            move_towards_local(aimposition, step);
            aim_fields();
        }
        return;
    }
    move_towards_local(normalposition, step);
    normal_fields();
}

void RPG::reload() {
    if (clip_playing() || !canreload || isreloading) return;
    const float length = weaponanim ? weaponanim->clip_length(reloadAnim) : 0.0f;
    reload_routine_ = start_routine(setreload(length));
    play_handling(reloadSound);
    if (weaponanim) weaponanim->play(reloadAnim);
}

// The rocket goes back into the tube a fifth of the way through.
Routine RPG::setreload(float waitTime) {
    if (playercontrol) playercontrol->canclimb = false;
    if (inventory) inventory->canswitch = false;
    isreloading = true;
    canaim = false;
    reload_loaded_ = false;
    co_await seconds(waitTime * 0.2f);
    set_shown(rocket, true);
    const int loaded = std::max(0, std::min(clipSize, ammo));
    currentammo = loaded;
    ammo -= loaded;
    reload_loaded_ = true;
    report_reserve();
    co_await seconds(waitTime * 0.8f);
    end_reload();
}

void RPG::end_reload() {
    isreloading = false;
    canaim = true;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
}

}  // namespace sp
