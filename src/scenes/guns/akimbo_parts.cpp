/*
 * Turns a gun that already has the common parts into a pair of pistols. The first pistol's fields
 * are pointed at the parts the gun has, then a second pistol is built as a child of the gun,
 * copying the first one's model and part positions. Both pistols share one clip player, so the
 * second needs a fire clip under its own name. Missing common parts do not stop the build: the
 * second pistol falls back to default positions.
 */
#include "scenes/guns/akimbo_parts.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/util/log.h"
#include "scenes/guns/gun_builder.h"
#include "weapons/smoke_emitter.h"

namespace sp {

namespace {

// A gun hanging this close to the view's centre gets its partner this far to the left.
constexpr float kNearCentre = 0.1f;
// Used when mirroring would leave the two pistols almost on top of each other.
constexpr float kDefaultGap = 0.3f;
constexpr glm::vec3 kPistolSize{0.05f, 0.12f, 0.24f};
constexpr glm::vec4 kPistolColor{0.18f, 0.18f, 0.2f, 1.0f};
constexpr glm::vec3 kFlashSize{0.08f};
constexpr glm::vec4 kFlashColor{1.0f, 0.8f, 0.3f, 0.9f};

// Where a first-pistol part sits on the gun, or `fallback` when the builder made none.
glm::vec3 local_of(const Ref<GameObject>& object, glm::vec3 fallback) {
    return object ? object->transform().local_position() : fallback;
}

// The second pistol mirrors the first across the view's centre.
glm::vec3 partner_offset(const GameObject& gun) {
    // The offset is local to the gun, so it takes twice the gun's own x to reach the mirrored
    // side: a gun at 0.16 gives -0.32, which puts the partner at -0.16. A gun at 0.05 counts as
    // central and gives -0.3.
    const float x = gun.transform().local_position().x;
    return {std::abs(x) < kNearCentre ? -kDefaultGap : -2.0f * x, 0.0f, 0.0f};
}

// Nothing new is made here: both sets of fields name the same objects. An empty field is copied as
// it is, with one log line however many are missing.
void point_first_pistol(akimboShooter& shooter, const GameObject& gun) {
    shooter.fireAudioSource1 = shooter.fireAudioSource;
    shooter.fireAnim1 = shooter.fireAnim;
    shooter.shellPos1 = shooter.shellPos;
    shooter.muzzle1 = shooter.muzzle;
    shooter.muzzlesmoke1 = shooter.muzzlesmoke;
    if (!shooter.fireAudioSource || !shooter.shellPos || !shooter.muzzle || !shooter.muzzlesmoke)
        log("Dual pistols ", gun.name(), ": a common part is missing; that pistol goes without");
}

void add_second_fire_clip(GameObject& gun, akimboShooter& shooter, const GunData& data) {
    auto* animation = gun.get_component<Animation>();
    if (!animation) {
        log("Dual pistols ", gun.name(), ": no clip player; the second fire clip is skipped");
        return;
    }
    // Both pistols pace the shared clip player alike.
    const float length = animation->has_clip(shooter.fireAnim1)
                             ? animation->clip_length(shooter.fireAnim1)
                             : data.fire_clip;
    animation->add_clip(shooter.fireAnim2, length);
}

void add_second_pistol(Scene& scene, GameObject& gun, akimboShooter& shooter) {
    GameObject& pistol = rig_part(scene, "pistol2", gun, partner_offset(gun));
    const auto* model = gun.get_component<MeshVisual>();
    pistol.add_component<MeshVisual>(MeshShape::Box, model ? model->size : kPistolSize,
                                     model ? model->color : kPistolColor);
    shooter.fireAudioSource2 = quiet_source(pistol);

    // The fallback z is half the default pistol's length, 0.12, which is its front face.
    const glm::vec3 muzzle_at = local_of(shooter.muzzle, {0.0f, 0.02f, kPistolSize.z * 0.5f});
    GameObject& flash = rig_part(scene, "muzzle2", pistol, muzzle_at);
    flash.add_component<MeshVisual>(MeshShape::Sphere, kFlashSize, kFlashColor).cast_shadows =
        false;
    flash.set_active(false);
    shooter.muzzle2 = flash;

    // Without a first smoke part the smoke starts at the second muzzle's position.
    GameObject& smoke =
        rig_part(scene, "muzzlesmoke2", pistol, local_of(shooter.muzzlesmoke, muzzle_at));
    smoke.add_component<SmokeEmitter>();
    shooter.muzzlesmoke2 = smoke;

    // The left pistol throws its shells to the left.
    glm::vec3 port = local_of(shooter.shellPos, {0.04f, 0.04f, 0.0f});
    port.x = -port.x;
    shooter.shellPos2 = rig_part(scene, "shellPos2", pistol, port);
}

}  // namespace

// The first pistol's fields must be set before the rest, since the clip names and the second
// pistol's parts are derived from them.
void add_akimbo_parts(Scene& scene, GameObject& gun, akimboShooter& shooter, const GunData& data) {
    point_first_pistol(shooter, gun);
    // Two equal names would make both pistols use one clip entry, so the second gets a "2" added:
    // "fire" becomes "fire2".
    if (shooter.fireAnim2 == shooter.fireAnim1) shooter.fireAnim2 = shooter.fireAnim1 + "2";
    add_second_fire_clip(gun, shooter, data);
    add_second_pistol(scene, gun, shooter);
}

}  // namespace sp
