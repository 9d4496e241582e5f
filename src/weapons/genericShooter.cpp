// Creation, start, the ready sequence, the rig's messages and activation bookkeeping.
#include "weapons/genericShooter.h"

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/mathf.h"
#include "kit/tween/tween_system.h"
#include "match/GameManager.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr int kStartReserve = 999;
constexpr int kAmmoPlus = 30;

}  // namespace

void genericShooter::awake() {
    if (rayfirer) firer = rayfirer->get_component<shooter::RaycastFirer>();
    if (player) playercontrol = player->get_component<playercontroller>();
    weaponanim = get_component<Animation>();
    // Built with the scene: the first pose tween of a match would otherwise build it mid-frame.
    scene().system<tween::TweenSystem>();
}

void genericShooter::start() {
    ammo = kStartReserve;
    clipSize = currentammo;
    if (recoilCamera) recoilComponent = recoilCamera->get_component<shooter::CameraRecoil>();
    report_ammo();
    normal_fields();
    if (weaponanim) weaponanim->stop();
    onstart();
}

void genericShooter::onstart() {
    stop_sources({&myAudioSource, &fireAudioSource});
    ready_sequence(true, true);
}

void genericShooter::stop_sources(std::initializer_list<const Ref<AudioSource>*> sources) {
    for (const Ref<AudioSource>* source : sources)
        if (*source) (*source)->stop();
}

void genericShooter::ready_sequence(bool show_magazine, bool show_crosshair) {
    if (!firer && rayfirer) firer = rayfirer->get_component<shooter::RaycastFirer>();
    if (firer) {
        firer->spread = inaccuracy;
        firer->damage = damage;
        firer->range = range;
        firer->force = force;
        firer->rays_per_shot = projectilecount;
    }
    if (!inventory && player) {
        inventory = player->get_component<weaponselector>();
        // Each gun reports its reserve once, on its first ready sequence.
        if (inventory) inventory->InitCurrentWeaponAmmo(ammo);
    }
    // Every gun reports into one rig entry, and a switch may arrive before start sets the
    // reserve: the gun taking over puts its own reserve on both counters.
    report_reserve();
    show_aim(false);
    if (weaponanim) weaponanim->stop();
    if (isreloading) {
        reload();
        return;
    }
    if (show_magazine) set_shown(clipShell, true);
    play_handling(readySound);
    if (weaponanim) weaponanim->play(readyAnim);
    canaim = true;
    canfire = true;
    if (show_crosshair) show_aim(true);
}

void genericShooter::doRetract() {
    if (weaponanim) weaponanim->play(hideAnim);
}

void genericShooter::ammoplus() {
    ammo += kAmmoPlus;
    report_ammo();
}

bool genericShooter::on_message(const Message& message) {
    if (message.is("doNormal")) {
        doNormal();
        return true;
    }
    if (message.is("doRetract")) {
        doRetract();
        return true;
    }
    if (message.is("pickAmmo")) {
        pickAmmo(message.as_int(ammo));
        return true;
    }
    return false;
}

void genericShooter::on_enable() {
    isreloading = false;
}

void genericShooter::on_disable() {
    if (destroying()) return;  // scene teardown: the rig and the player may be gone
    release_interrupted_reload();
    if (!selected) zoom_out_bookkeeping(1.0f);
}

// A switch away stops the reload routine: it must not leave switching and climbing blocked.
void genericShooter::release_interrupted_reload() {
    if (!isreloading) return;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
}

// Leaving the toggle's zoom: spread, pose and fields of view back to normal.
void genericShooter::zoom_out_bookkeeping(float tween_seconds) {
    b += 1;
    a = 0;
    inaccuracy = spreadNormal;
    tween_to(normalposition, tween_seconds);
    recoil = 0;
    selected = true;
    normal_fields();
}

// The same for the guns that step back to the hip instead of tweening.
void genericShooter::zoom_out_by_step() {
    b += 1;
    a = 0;
    inaccuracy = spreadNormal;
    move_towards_local(normalposition, step);
    recoil = 0;
    selected = true;
    normal_fields();
}

void genericShooter::move_towards_local(glm::vec3 target, float max_step) {
    transform().set_local_position(move_towards(transform().local_position(), target, max_step));
}

void genericShooter::tween_to(glm::vec3 target, float seconds) {
    tween::move_local(game_object(), target, seconds);
}

void genericShooter::set_inscope(float value) const {
    if (playercontrol && playercontrol->weaponanimator)
        playercontrol->weaponanimator->set_float("inscope", value);
}

void genericShooter::show_aim(bool show) const {
    if (inventory) inventory->showAIM(show);
}

void genericShooter::report_ammo() const {
    if (GameManager* director = GameManager::instance.get())
        director->UpdateAmmoText(currentammo, ammo);
}

void genericShooter::report_clip() const {
    if (inventory) inventory->currentammo = currentammo;
}

// Both counters: the rig's clip and entry, and the match director's text.
void genericShooter::report_reserve() const {
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
    report_clip();
    report_ammo();
}

void genericShooter::play_handling(const AudioClip& clip) const {
    if (!myAudioSource) return;
    myAudioSource->clip = clip;
    myAudioSource->loop = false;
    myAudioSource->set_volume(1.0f);
    myAudioSource->play();
}

bool genericShooter::clip_playing() const {
    return weaponanim && weaponanim->is_playing();
}

bool genericShooter::running() const {
    return playercontrol && playercontrol->running;
}

}  // namespace sp
