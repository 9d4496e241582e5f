// Firing: the paced shot, the muzzle flash and the ejected shells.
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/mathf.h"
#include "kit/shooter/effect_pool.h"
#include "kit/shooter/sound_pick.h"
#include "kit/shooter/spent_shell.h"
#include "weapons/genericShooter.h"
#include "weapons/smoke_emitter.h"

namespace sp {

namespace {

constexpr float kFlashSeconds = 0.05f;
constexpr float kFlashFov = 64.0f;
constexpr float kRestFov = 65.0f;
const glm::vec3 kShellForce{60.0f, 70.0f, 0.0f};
const glm::vec3 kShellTorque{500.0f, 20.0f, 800.0f};
constexpr float kShellTurn = 90.0f;
constexpr float kShellMass = 0.02f;                  // kg
const glm::vec3 kShellSpin{720.0f, 30.0f, 1080.0f};  // degrees/s

Camera* rayfirer_camera(const Ref<GameObject>& rayfirer) {
    return rayfirer ? rayfirer->get_component<Camera>() : nullptr;
}

}  // namespace

// While a clip plays, a call fires nothing and only refreshes the aim state and the ammo text.
void genericShooter::fire() {
    if (!clip_playing()) {
        // Reads recoil before doswitch() below sets it to 0.
        if (recoilComponent) recoilComponent->kick(recoil);
        start_routine(flashthemuzzle());
        if (firer) {
            firer->muzzle = muzzle;
            firer->fire();
        }
        if (fireAudioSource)
            shooter::play_with_random_pitch(fireAudioSource.get(), fireSound, rng());
        if (weaponanim) {
            (*weaponanim)[fireAnim].speed = fireAnimSpeed;
            weaponanim->play(fireAnim);
        }
        spend_round();
        if (useshellejection) start_routine(ejectshell(shellejectdelay));
        // The round is already spent, so the last one asks for the reload in this same call. While
        // the clip stays empty and a reserve remains, empty_clip_step() repeats the request every
        // frame.
        if (currentammo <= 0) reload();
    }
    // Every trigger frame re-applies the aim state of the toggle.
    if (!zoomfire) doswitch();
    // Comes last, so the text already counts the shot just fired.
    report_ammo();
}

Routine genericShooter::flashthemuzzle() {
    return flash(muzzle, muzzlesmoke, true);
}

// The Refs are taken by value because the routine still needs them after the wait. Code that stops
// it during the wait has to hide the flash and rest the field of view itself, as
// akimboShooter::end_flashes() does.
Routine genericShooter::flash(Ref<GameObject> flash_object, Ref<GameObject> smoke, bool kick_fov) {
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
    if (kick_fov) rest_rayfirer_fov();
}

// Returns to the fixed 65, not to the value found before the flash, so overlapping flashes cannot
// leave 64 as the resting view.
void genericShooter::rest_rayfirer_fov() const {
    if (Camera* camera = rayfirer_camera(rayfirer)) camera->set_field_of_view(kRestFov);
}

// Does not check useshellejection; fire() does that before starting it.
Routine genericShooter::ejectshell(float waitTime) {
    return eject_from(shellPos, waitTime);
}

// The shell is left lying until its template's time is up; shells are pooled copies.
Routine genericShooter::eject_from(Ref<GameObject> port, float waitTime) {
    co_await seconds(waitTime);
    // Tested after the delay, during which the port may have gone. Its position is also read only
    // now, so the shell appears where the port has moved to.
    if (!shell || !port) co_return;
    const Transform& at = port->transform();
    Ref<GameObject> copy =
        scene().system<shooter::EffectPool>().take(shell, at.position(), at.rotation());
    co_await next_frame();
    if (!copy) co_return;
    if (auto* spent = copy->get_component<shooter::SpentShell>()) {
        // What the push over one fixed step gave the 20 g case it once was.
        const glm::quat r = copy->transform().rotation();
        // Force times step over mass is a velocity: with a fixed step of 0.02 s the factor is 0.02
        // / 0.02 = 1, giving (60, 70, 0), which r turns from the shell's axes into the world's.
        spent->launch(r * (kShellForce * (time().fixed_delta_time() / kShellMass)), kShellSpin);
    } else if (auto* body = copy->get_component<Rigidbody>()) {
        body->add_relative_force(kShellForce);
        body->add_relative_torque(kShellTorque);
    }
    // Turned only after the launch, so the random yaw does not alter the launch direction computed
    // from r.
    const float turn = rng().range(-kShellTurn, kShellTurn);
    copy->transform().set_local_rotation(transform().local_rotation() *
                                         euler_to_quat({0.0f, turn, 0.0f}));
}
}  // namespace sp
