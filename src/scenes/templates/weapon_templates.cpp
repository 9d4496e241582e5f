/*
 * Makes the Prefabs around weapons: gun and ammo pick-ups, spent shells, grenades, barrels, blasts
 * and bullet impacts. Blasts are nested by value: burst makes a flash, explosion_template wraps it
 * with sound and force, and a grenade or barrel carries the result as its explosion. Catalogue
 * data is read when a template is made, so later changes to a GunData or GrenadeData do not reach
 * existing templates.
 */
#include "scenes/templates/weapon_templates.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene3d/mesh_visual.h"
#include "kit/botlayer/explosive_object.h"
#include "kit/shooter/ammo_clip_pickup.h"
#include "kit/shooter/effect_pool.h"
#include "kit/shooter/grenade.h"
#include "kit/shooter/spent_shell.h"
#include "scenes/physics_parts.h"
#include "weapons/explosionForce.h"
#include "weapons/givegun.h"

namespace sp {

namespace {

constexpr float kPickupRadius = 0.8f;
constexpr float kShellSeconds = 4.0f;
constexpr float kBlastSeconds = 0.6f;
constexpr float kGrenadeRadius = 0.08f;
// Longer than both explosion clips (1.5 and 1.7 s), so a sound can end before this time is up. A
// longer clip would call for a larger value.
constexpr float kBlastLifetime = 2.0f;

// Common base of the blast flash and the impact effects: a shadowless sphere that differs in size,
// colour and lifetime. `size` is a diameter, not a radius.
Prefab burst(std::string name, float size, glm::vec4 color, float seconds) {
    return Prefab(std::move(name), [size, color, seconds](GameObject& root) {
        auto& visual = root.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(size), color);
        visual.cast_shadows = false;
        root.add_component<shooter::EffectLifetime>().seconds = seconds;
    });
}

}  // namespace

Prefab weapon_pickup_template(const GunData& gun) {
    // Only the index and the finished text are captured, so the template does not depend on the
    // GunData staying alive.
    const int weapon = gun.weapon_index;
    const std::string text = "You Got " + gun.name;
    return Prefab("pickgun " + gun.name, [weapon, text](GameObject& root) {
        root.set_tag("pickgun");
        const glm::vec3 center(0.0f, 0.5f, 0.0f);
        root.add_component<MeshVisual>(MeshShape::Box, glm::vec3(0.7f, 0.2f, 0.2f),
                                       glm::vec4(0.25f, 0.25f, 0.3f, 1.0f))
            .center = center;
        add_trigger_sphere(root, kPickupRadius, center);
        auto& gift = root.add_component<givegun>();
        gift.gunnumber = weapon;
        gift.textofgun = text;
    });
}

// Both arguments are stored in the recipe, so copies from one template carry the same amount and
// player name. Make a new template for another player or amount.
Prefab ammo_clip_template(int ammo, std::string player_name) {
    return Prefab("AmmoClip", [ammo, player_name](GameObject& root) {
        const glm::vec3 center(0.0f, 0.3f, 0.0f);
        root.add_component<MeshVisual>(MeshShape::Box, glm::vec3(0.25f, 0.35f, 0.12f),
                                       glm::vec4(0.4f, 0.35f, 0.15f, 1.0f))
            .center = center;
        add_trigger_sphere(root, kPickupRadius, center);
        auto& clip = root.add_component<shooter::AmmoClipPickup>();
        clip.ammo = ammo;
        clip.player_name = player_name;
    });
}

Prefab shell_template() {
    return Prefab("Shell", [](GameObject& root) {
        const glm::vec3 size(0.012f, 0.012f, 0.04f);
        auto& visual = root.add_component<MeshVisual>(MeshShape::Box, size,
                                                      glm::vec4(0.85f, 0.65f, 0.2f, 1.0f));
        visual.cast_shadows = false;
        // Two separate components: SpentShell for the shell itself, and EffectLifetime to limit
        // how long it stays.
        root.add_component<shooter::SpentShell>();
        root.add_component<shooter::EffectLifetime>().seconds = kShellSeconds;
    });
}

// General form of a blast, with the visible flash passed in as a Prefab of its own. Both arguments
// are moved into the recipe, which reuses them unchanged for each copy.
Prefab explosion_template(std::string name, Prefab flash, BlastSettings settings) {
    return Prefab(std::move(name),
                  [flash = std::move(flash), settings = std::move(settings)](GameObject& root) {
                      // The flash is created while the blast is being built, at the root's
                      // position and as its child. The root therefore has to be at its final place
                      // when the recipe runs. The quaternion is the identity, w first, so the
                      // flash is not turned.
                      root.scene().instantiate(flash, root.transform().position(),
                                               glm::quat(1, 0, 0, 0), &root.transform());
                      auto& boom = root.add_component<AudioSource>();
                      boom.play_on_awake = false;
                      boom.spatial_blend = 1.0f;
                      boom.min_distance = 10.0f;
                      auto& blast = root.add_component<explosionForce>();
                      blast.radius = settings.radius;
                      blast.power = settings.power;
                      blast.damage = settings.damage;
                      // Separate from the flash's own lifetime: a grenade's flash lasts 0.6 s,
                      // while the blast is given 2 s.
                      blast.waitTime = settings.seconds;
                      blast.explodeSounds = settings.sounds;
                  });
}

// The grenade's blast: a burst to see over the catalogue radius.
Prefab blast_template(const GrenadeData& grenade) {
    // The burst takes a diameter, hence the doubled radius: a barrel's radius of 6 gives a sphere
    // 12 across, so what is seen matches the reach handed to the blast.
    return explosion_template(
        "GrenadeBlast",
        burst("BlastFlash", 2 * grenade.radius, glm::vec4(1.0f, 0.5f, 0.1f, 0.7f), kBlastSeconds),
        {.radius = grenade.radius,
         .power = grenade.force,
         .damage = grenade.damage,
         .seconds = kBlastLifetime,
         .sounds = {AudioClip("explosion_1", 1.5f), AudioClip("explosion_2", 1.7f)}});
}

Prefab barrel_template() {
    // A barrel reuses the grenade's blast by filling in a GrenadeData. blast_template reads the
    // radius, force and damage; the fuse is left alone because a barrel has none.
    GrenadeData blast_data;
    blast_data.name = "barrel";
    blast_data.radius = 6.0f;
    blast_data.force = 900.0f;
    blast_data.damage = 120.0f;
    // Built once, outside the recipe, and captured, so all barrels from this template share the
    // same blast settings.
    const Prefab blast = blast_template(blast_data);
    return Prefab("Barrel", [blast](GameObject& root) {
        const glm::vec3 size(0.7f, 1.0f, 0.7f);
        root.add_component<MeshVisual>(MeshShape::Capsule, size, glm::vec4(0.7f, 0.12f, 0.08f, 1))
            .center = {0.0f, 0.5f, 0.0f};
        auto& box = root.add_component<BoxCollider>();
        box.set_size(size);
        // Same size and centre as the visual, with the underside on the ground. Change both
        // together.
        box.set_center({0.0f, 0.5f, 0.0f});
        auto& explosive = root.add_component<botlayer::ExplosiveObject>();
        explosive.hit_points = 40.0f;
        explosive.explosion = blast;
    });
}

Prefab grenade_template(const GrenadeData& grenade) {
    // The fuse is copied out and the blast prepared up front, so a thrown copy needs no catalogue
    // lookup.
    const float fuse = grenade.fuse;
    const Prefab blast = blast_template(grenade);
    return Prefab("Grenade " + grenade.name, [fuse, blast](GameObject& root) {
        root.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(2 * kGrenadeRadius),
                                       glm::vec4(0.2f, 0.3f, 0.15f, 1.0f));
        // The visual is scaled by the diameter, 0.16, and the collider takes the radius, 0.08, so
        // the two coincide. The origin is the grenade's centre, not its underside, unlike the
        // pick-ups.
        root.add_component<SphereCollider>().set_radius(kGrenadeRadius);
        root.add_component<Rigidbody>().set_mass(0.4f);
        auto& fused = root.add_component<shooter::Grenade>();
        fused.fuse_time = fuse;
        fused.explosion = blast;
    });
}

shooter::ImpactEffects impact_templates() {
    shooter::ImpactEffects effects;
    const Prefab dust = burst("ImpactDust", 0.12f, glm::vec4(0.6f, 0.55f, 0.5f, 0.8f), 0.4f);
    // Untagged surfaces and concrete share one dust template, so tuning it changes both.
    effects.untagged = dust;
    effects.concrete = dust;
    effects.nodecal = burst("ImpactPuff", 0.08f, glm::vec4(0.7f, 0.7f, 0.7f, 0.5f), 0.2f);
    effects.metal = burst("ImpactSpark", 0.08f, glm::vec4(1.0f, 0.9f, 0.5f, 0.9f), 0.2f);
    effects.wood = burst("ImpactSplinter", 0.1f, glm::vec4(0.5f, 0.35f, 0.2f, 0.8f), 0.4f);
    effects.water = burst("ImpactSplash", 0.2f, glm::vec4(0.6f, 0.75f, 0.9f, 0.6f), 0.4f);
    effects.glass = burst("ImpactGlass", 0.1f, glm::vec4(0.8f, 0.9f, 1.0f, 0.6f), 0.3f);
    effects.blood = burst("ImpactBlood", 0.15f, glm::vec4(0.6f, 0.0f, 0.0f, 0.9f), 0.5f);
    return effects;
}

}  // namespace sp
