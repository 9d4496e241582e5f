#include "scenes/guns/thumper_parts.h"

#include "engine/anim/animation.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/log.h"
#include "scenes/guns/gun_builder.h"
#include "weapons/smoke_emitter.h"

namespace sp {

namespace {

constexpr int kBarrels = 2;
constexpr float kBarrelOffset = 0.018f;  // each barrel's distance from the gun's centre line
constexpr float kOneRoundShare = 0.6f;   // of the full reload's length
constexpr float kShellShare = 0.3f;      // of the one-round reload, before its load step
const glm::vec3 kDefaultMuzzle{0.0f, 0.02f, 0.5f};

// A barrel's flash (hidden) and its smoke emitter at `at`.
void add_barrel(Scene& scene, GameObject& gun, const char* side, glm::vec3 at,
                Ref<GameObject>& flash, Ref<GameObject>& smoke) {
    GameObject& muzzle = rig_part(scene, std::string("muzzle") + side, gun, at);
    muzzle
        .add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(0.07f),
                                   glm::vec4(1.0f, 0.8f, 0.3f, 0.9f))
        .cast_shadows = false;
    muzzle.set_active(false);
    flash = muzzle;
    GameObject& emitter = rig_part(scene, std::string("muzzlesmoke") + side, gun, at);
    emitter.add_component<SmokeEmitter>();
    smoke = emitter;
}

}  // namespace

void add_thumper_parts(Scene& scene, GameObject& gun, Thumper& shooter, const GunData& data) {
    const float full = data.reload_clip;
    if (auto* animation = gun.get_component<Animation>())
        animation->add_clip(shooter.reload2Anim, kOneRoundShare * full);
    else
        log("add_thumper_parts '", gun.name(), "': no Animation, the one-round reload is instant");
    shooter.reload2Sound =
        AudioClip(data.reload_sound.name + "_round", kOneRoundShare * data.reload_sound.length);

    // The core gun's single muzzle marks where the barrels end; it stays hidden and unused.
    const glm::vec3 end =
        shooter.muzzle ? shooter.muzzle->transform().local_position() : kDefaultMuzzle;
    add_barrel(scene, gun, "Left", end - glm::vec3(kBarrelOffset, 0.0f, 0.0f), shooter.muzzleLeft,
               shooter.muzzlesmokeleft);
    add_barrel(scene, gun, "Right", end + glm::vec3(kBarrelOffset, 0.0f, 0.0f), shooter.muzzleRight,
               shooter.muzzlesmokeright);
    set_shown(shooter.clipShell, false);  // a break-action gun has no magazine

    shooter.useshellejection = true;
    shooter.shellejectdelay = kShellShare * kOneRoundShare * full;
    if (data.clip != kBarrels)
        log("add_thumper_parts '", data.name, "': clip ", data.clip, " given, two barrels hold ",
            kBarrels);
    shooter.currentammo = kBarrels;
    shooter.clipSize = kBarrels;
}

}  // namespace sp
