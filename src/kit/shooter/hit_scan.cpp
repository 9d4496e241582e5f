/*
 * Resolves a shot in steps that callers run in order: aim_ray() draws a direction, cast_ray()
 * finds the hit and delivers push and damage, and place_impact() shows a pooled effect on the
 * object hit. ShotRay and its ShotHit carry the results from one step to the next.
 */
#include "kit/shooter/hit_scan.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/util/random.h"
#include "kit/shooter/effect_pool.h"

namespace sp::shooter {

ShotRay aim_ray(const Transform& from, float spread, Random& random) {
    if (!std::isfinite(spread)) spread = 0.0f;
    ShotRay ray;
    ray.origin = from.position();
    ray.offsets.x = random.range(-spread, spread);
    ray.offsets.y = random.range(-spread, spread);
    // Spread lengthens the vector a little: offsets of 0.1 and 0.1 give a length of about 1.01,
    // and cast_ray() scales the push by it.
    ray.direction = from.forward() + from.up() * ray.offsets.x + from.right() * ray.offsets.y;
    return ray;
}

bool cast_ray(Scene& scene, ShotRay& ray, const HitScanSettings& settings) {
    // Clears an earlier result, so a reused ray that misses does not report the old hit.
    ray.hit.reset();
    auto found = scene.system<PhysicsWorld>().raycast(ray.origin, ray.direction, settings.range,
                                                      settings.mask, settings.triggers);
    if (!found || !found->collider) return false;
    GameObject& object = found->collider->game_object();
    ShotHit hit;
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.object = object;
    hit.tag = object.tag();
    hit.layer = object.layer();
    if (found->rigidbody) {
        found->rigidbody->add_force_at_position(ray.direction * settings.force, found->point);
        hit.pushed = true;
    }
    ray.hit = std::move(hit);
    // The receiver may deactivate or destroy things; everything it needs is recorded above.
    object.send_message_upwards("Damage", settings.damage);
    return true;
}

glm::quat rotation_along(glm::vec3 normal) {
    float len = glm::length(normal);
    // The negated test also catches a NaN length, which a plain "len <= 1e-6f" would let through;
    // both cases give the identity rotation.
    if (!(len > 1e-6f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 forward = normal / len;
    // Near vertical, the cross product with Y would be almost zero and could not be normalised, so
    // Z takes over. A floor normal (0, 1, 0) then gives right (-1, 0, 0) and true_up (0, 0, 1).
    glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    glm::vec3 true_up = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, true_up, forward)));
}

GameObject* place_impact(Scene& scene, const Prefab& effect, ShotHit& hit, float lifetime,
                         Random& random) {
    if (!effect || !hit.object) return nullptr;
    glm::quat along = rotation_along(hit.normal);
    float turn = random.range(-90.0f, 90.0f);
    // The turn multiplies from the left, about the normal itself, so forward stays on the normal
    // and only the roll varies.
    glm::quat rotation = glm::angleAxis(glm::radians(turn), along * glm::vec3(0, 0, 1)) * along;
    GameObject& placed = scene.system<EffectPool>().take(effect, hit.point, rotation,
                                                         &hit.object->transform(), lifetime);
    hit.effect = placed;
    return &placed;
}

}  // namespace sp::shooter
