/*
 * Assembles one weapon object from its catalogue data and the context the rig's guns share. The
 * behaviour component comes first because the later steps fill its fields and read its clip names;
 * sound sources, settings, ray origin and effects follow. Parts special to a behaviour come last,
 * since they reuse or replace the common ones. The small helpers for parts, sources and clips also
 * serve the behaviours' own part builders.
 */
#include "scenes/guns/gun_builder.h"

#include "engine/anim/animation.h"
#include "engine/scene3d/mesh_visual.h"
#include "kit/shooter/raycast_firer.h"
#include "scenes/guns/gun_behaviours.h"
#include "weapons/smoke_emitter.h"

namespace sp {

namespace {

// Width, height and length by catalogue category; z is the length, which also decides where the
// muzzle sits. Any category other than 0, 1 or 2 gets the longest model.
glm::vec3 model_size(int category) {
    switch (category) {
        case 0:
            return {0.05f, 0.12f, 0.24f};
        case 1:
            return {0.06f, 0.13f, 0.7f};
        case 2:
            return {0.06f, 0.13f, 0.45f};
        default:
            return {0.06f, 0.11f, 0.95f};
    }
}

// Clips are registered under the names held by the shooter, with lengths from the data, so the
// behaviour must already be on the gun.
void add_clips(GameObject& gun, const GunData& data, genericShooter& shooter) {
    auto& animation = gun.add_component<Animation>();
    animation.play_automatically = false;
    animation.add_clip(shooter.fireAnim, data.fire_clip);
    animation.add_clip(shooter.reloadAnim, data.reload_clip);
    animation.add_clip(shooter.readyAnim, data.ready_clip);
    animation.add_clip(shooter.hideAnim, data.hide_clip);
}

// The rays start at the view's eye along its forward axis: the gun's aim pose, kicks and
// run tilt are for show only.
void add_rayfirer(Scene& scene, GameObject& gun, genericShooter& shooter, const GunContext& ctx) {
    // The weapon camera's object is preferred, then the main camera. With neither, the part hangs
    // on the gun at minus the hip pose, which cancels the gun's own offset: 0.16 - 0.16 = 0 on x,
    // so at the hip the rays start at the holder's origin.
    GameObject* view = ctx.weapon_camera ? &ctx.weapon_camera->game_object() : ctx.camera.get();
    GameObject& go =
        rig_part(scene, "rayfirer", view ? *view : gun, view ? glm::vec3(0.0f) : -kHip);
    auto& firer = go.add_component<shooter::RaycastFirer>();
    // Leaves out the player's layers, so shots pass through the player's own body and gun parts.
    firer.layer_mask = kShotMask;
    firer.impacts = ctx.impacts;
    // Only its field of view is used (the muzzle flash kick); it draws nothing.
    auto& camera = go.add_component<Camera>();
    camera.set_field_of_view(65.0f);
    camera.set_enabled(false);
    shooter.rayfirer = go;
}

void add_effects(Scene& scene, GameObject& gun, genericShooter& shooter, const GunData& data,
                 const GunContext& ctx) {
    const glm::vec3 size = model_size(data.category);
    // Just past the barrel: half the model's length plus 0.03, so a category 0 gun of length 0.24
    // has its muzzle at z 0.15.
    GameObject& muzzle = rig_part(scene, "muzzle", gun, {0.0f, 0.02f, size.z * 0.5f + 0.03f});
    muzzle
        .add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(0.08f),
                                   glm::vec4(1.0f, 0.8f, 0.3f, 0.9f))
        .cast_shadows = false;
    muzzle.set_active(false);
    shooter.muzzle = muzzle;
    GameObject& smoke = rig_part(scene, "muzzlesmoke", gun, muzzle.transform().local_position());
    smoke.add_component<SmokeEmitter>();
    shooter.muzzlesmoke = smoke;
    GameObject& magazine = rig_part(scene, "clipShell", gun, {0.0f, -0.1f, 0.02f});
    magazine.add_component<MeshVisual>(MeshShape::Box, glm::vec3(0.035f, 0.12f, 0.06f),
                                       glm::vec4(0.15f, 0.15f, 0.15f, 1.0f));
    shooter.clipShell = magazine;
    shooter.shellPos = rig_part(scene, "shellPos", gun, {0.04f, 0.04f, 0.0f});
    shooter.shell = ctx.shell;
    // Category 3 guns throw no shells, though they still get a shell port.
    shooter.useshellejection = data.category != 3;
    shooter.shellejectdelay = 0.05f;
}

void configure(genericShooter& shooter, const GunData& data, const GunContext& ctx) {
    shooter.normalposition = kHip;
    shooter.aimposition = kAimPose;
    shooter.retractPos = kRetracted;
    shooter.runposition = kRunPose;
    shooter.fireSound = clip_of(data.fire_sound);
    shooter.reloadSound = clip_of(data.reload_sound);
    shooter.readySound = clip_of(data.ready_sound);
    shooter.emptySound = clip_of(data.empty_sound);
    shooter.fireAnimSpeed = data.fire_speed;
    shooter.projectilecount = data.projectiles;
    shooter.spreadNormal = data.spread_normal;
    shooter.spreadAim = data.spread_aim;
    shooter.force = data.force;
    shooter.damage = data.damage;
    shooter.range = data.range;
    // A new gun starts with a full magazine.
    shooter.currentammo = data.clip;
    shooter.clipSize = data.clip;
    shooter.weaponcamera = ctx.weapon_camera;
    shooter.recoilCamera = ctx.camera;
    shooter.player = ctx.player;
    shooter.grenadethrower = ctx.thrower;
    shooter.meleeweapon = ctx.melee;
}

}  // namespace

// The layer set here is one that kShotMask excludes, so build gun parts through this function to
// keep them out of the way of shots.
GameObject& rig_part(Scene& scene, std::string name, GameObject& parent, glm::vec3 at) {
    GameObject& go = scene.create(std::move(name), &parent);
    go.set_layer(kPlayerBodyLayer);
    go.transform().set_local_position(at);
    return go;
}

AudioSource& quiet_source(GameObject& go) {
    auto& source = go.add_component<AudioSource>();
    source.play_on_awake = false;
    return source;
}

AudioClip clip_of(const GunSound& sound) {
    return AudioClip(sound.name, sound.length);
}

genericShooter& build_gun(Scene& scene, GameObject& holder, const GunData& data,
                          const GunContext& ctx) {
    GameObject& gun =
        rig_part(scene, "Gun " + std::to_string(data.weapon_index) + " " + data.name, holder, kHip);
    gun.set_active(false);  // the rig shows one gun at a time
    gun.add_component<MeshVisual>(MeshShape::Box, model_size(data.category),
                                  glm::vec4(0.18f, 0.18f, 0.2f, 1.0f));
    // The returned reference is the base type whatever the behaviour; the steps below rely only on
    // the fields all guns have.
    genericShooter& shooter = add_gun_behaviour(gun, data);
    add_clips(gun, data, shooter);
    shooter.myAudioSource = quiet_source(gun);
    // A second source on the same object, kept apart from the general one; dual pistols take it as
    // the first pistol's shot source.
    shooter.fireAudioSource = quiet_source(gun);
    configure(shooter, data, ctx);
    add_rayfirer(scene, gun, shooter, ctx);
    add_effects(scene, gun, shooter, data, ctx);
    // Must stay after the common parts: the dual pistols copy the muzzle, smoke and shell port
    // positions, and the machine gun removes the magazine made above.
    add_behaviour_parts(scene, gun, shooter, data);
    return shooter;
}

}  // namespace sp
