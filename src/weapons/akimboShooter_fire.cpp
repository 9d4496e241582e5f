// The alternating shot, the two muzzle flashes and shell ports, the reload and the grenade
// throw where the pair differs from the core gun.
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/util/mathf.h"
#include "kit/shooter/sound_pick.h"
#include "match/scene_refs.h"
#include "weapons/akimboShooter.h"
#include "weapons/smoke_emitter.h"

namespace sp {

namespace {

constexpr float kKickBackMin = 0.01f;
constexpr float kKickBackMax = 0.05f;
constexpr float kFlashSeconds = 0.05f;
constexpr float kFlashFov = 64.0f;
constexpr float kRestFov = 65.0f;
const glm::vec3 kShellForce{60.0f, 70.0f, 0.0f};
const glm::vec3 kShellTorque{500.0f, 20.0f, 800.0f};
constexpr float kShellTurn = 90.0f;

Camera* rayfirer_camera(const Ref<GameObject>& rayfirer) {
    return rayfirer ? rayfirer->get_component<Camera>() : nullptr;
}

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
    currentammo -= 1;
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

Routine akimboShooter::flash(Ref<GameObject> flash_object, Ref<GameObject> smoke, bool kick_fov) {
    Camera* camera = kick_fov ? rayfirer_camera(rayfirer) : nullptr;
    if (camera) camera->set_field_of_view(kFlashFov);
    if (smoke)
        if (auto* emitter = smoke->get_component<SmokeEmitter>()) emitter->emit(1);
    if (flash_object) {
        flash_object->transform().set_local_euler_angles({0.0f, 0.0f, rng().range(0.0f, 360.0f)});
        flash_object->set_active(true);
    }
    co_await seconds(kFlashSeconds);
    set_shown(flash_object, false);
    if (kick_fov)
        if (Camera* rest = rayfirer_camera(rayfirer)) rest->set_field_of_view(kRestFov);
}

void akimboShooter::end_flashes() {
    set_shown(muzzle1, false);
    set_shown(muzzle2, false);
    if (Camera* camera = rayfirer_camera(rayfirer)) camera->set_field_of_view(kRestFov);
}

Routine akimboShooter::ejectshell1(float waitTime) {
    return eject_from(shellPos1, waitTime);
}

Routine akimboShooter::ejectshell2(float waitTime) {
    return eject_from(shellPos2, waitTime);
}

// The shell is left lying; its template removes itself.
Routine akimboShooter::eject_from(Ref<GameObject> port, float waitTime) {
    if (!useshellejection) co_return;
    co_await seconds(waitTime);
    if (!shell || !port) co_return;
    const Transform& at = port->transform();
    Ref<GameObject> copy = scene().instantiate(shell, at.position(), at.rotation());
    co_await next_frame();
    if (!copy) co_return;
    if (auto* body = copy->get_component<Rigidbody>()) {
        body->add_relative_force(kShellForce);
        body->add_relative_torque(kShellTorque);
    }
    const float turn = rng().range(-kShellTurn, kShellTurn);
    copy->transform().set_local_rotation(transform().local_rotation() *
                                         euler_to_quat({0.0f, turn, 0.0f}));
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
