/*
 * Fits a built launcher with its rocket model, its launch point and the prefab it fires. The
 * prefabs nest: the rocket carries its blast, and the blast carries its flash, so damage, push and
 * flight time are fixed when the template is made from the gun's data. add_rpg_parts reads the
 * shooter's muzzle and magazine refs, so the common gun parts have to exist first.
 */
#include "scenes/guns/rpg_parts.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/ui/scene_refs.h"
#include "scenes/guns/gun_builder.h"
#include "scenes/templates/weapon_templates.h"
#include "weapons/RocketFlight.h"
#include "weapons/explosionForce.h"

namespace sp {

namespace {

constexpr float kRocketSpeed = 40.0f;
constexpr float kMinFlight = 1.0f;  // seconds in the air before it explodes on its own
constexpr float kMaxFlight = 4.0f;
constexpr float kRocketRadius = 0.1f;
constexpr float kBlastRadius = 5.0f;
constexpr float kBlastSeconds = 2.0f;
constexpr float kFlashSeconds = 0.6f;
const glm::vec3 kDefaultMuzzle{0.0f, 0.02f, 0.5f};
const glm::vec3 kRocketSize{0.06f, 0.06f, 0.2f};
const glm::vec4 kRocketColour{0.35f, 0.4f, 0.25f, 1.0f};

Prefab flash_template() {
    return Prefab("RocketFlash", [](GameObject& root) {
        // The sphere is sized by its diameter: 2 * 5 gives a flash 10 units across, matching the
        // blast radius.
        auto& visual = root.add_component<MeshVisual>(
            MeshShape::Sphere, glm::vec3(2 * kBlastRadius), glm::vec4(1.0f, 0.5f, 0.1f, 0.7f));
        visual.cast_shadows = false;
        root.scene().destroy(root, kFlashSeconds);
    });
}

}  // namespace

Prefab rocket_blast_template(float damage, float power) {
    return explosion_template(
        "RocketBlast", flash_template(),
        {.radius = kBlastRadius,
         .power = power,
         .damage = damage,
         .seconds = kBlastSeconds,
         .sounds = {AudioClip("rocket_explosion_1", 1.6f), AudioClip("rocket_explosion_2", 1.8f),
                    AudioClip("rocket_explosion_3", 1.7f)}});
}

// Zero or negative damage or force falls back to explosionForce's own defaults, read from a
// throwaway instance. Flight time is range over speed, clamped: range 100 gives 100 / 40 = 2.5 s,
// range 20 gives 0.5 raised to 1 s, and an unset range gives the full 4 s.
Prefab rocket_template(const GunData& data) {
    const explosionForce defaults;
    const float damage = data.damage > 0.0f ? data.damage : defaults.damage;
    const float power = data.force > 0.0f ? data.force : defaults.power;
    const float flight = data.range > 0.0f
                             ? std::clamp(data.range / kRocketSpeed, kMinFlight, kMaxFlight)
                             : kMaxFlight;
    const Prefab blast = rocket_blast_template(damage, power);
    return Prefab("Rocket", [flight, blast](GameObject& root) {
        root.add_component<MeshVisual>(MeshShape::Capsule, kRocketSize, kRocketColour);
        auto& rocket = root.add_component<RocketFlight>();
        rocket.speed = kRocketSpeed;
        rocket.lifetime = flight;
        rocket.radius = kRocketRadius;
        rocket.mask = kShotMask;
        rocket.explosion = blast;
    });
}

void add_rpg_parts(Scene& scene, GameObject& gun, RPG& shooter, const GunData& data) {
    const glm::vec3 end =
        shooter.muzzle ? shooter.muzzle->transform().local_position() : kDefaultMuzzle;
    // Set 0.08 back from the tube's end: with the default muzzle at z 0.5 the model's centre sits
    // at 0.42.
    GameObject& loaded = rig_part(scene, "rocket", gun, end - glm::vec3(0.0f, 0.0f, 0.08f));
    loaded.add_component<MeshVisual>(MeshShape::Capsule, kRocketSize, kRocketColour).cast_shadows =
        false;
    shooter.rocket = loaded;
    // Rockets leave from where the tube rests at the hip, along the view: the tube's aim pose,
    // kicks and run tilt are for show, as the hit-scan guns' are.
    GameObject* view = shooter.recoilCamera.get();
    // On the view the hip offset has to be added, because `end` is relative to the gun; parented
    // to the gun, `end` is enough.
    shooter.projectilePos = view ? rig_part(scene, "projectilePos", *view, kHip + end)
                                 : rig_part(scene, "projectilePos", gun, end);
    shooter.projectile = rocket_template(data);
    set_shown(shooter.clipShell, false);  // no magazine model
    shooter.useshellejection = false;
    shooter.recoil = 5.0f;
}

}  // namespace sp
