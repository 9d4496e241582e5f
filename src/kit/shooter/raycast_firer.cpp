/*
 * Builds a shot from independent rays: fire() empties last_shot_ and calls fire_ray() once per
 * ray, which draws its own spread, casts, shows tracer and impact on a hit, and appends the ray
 * whether it hit or missed.
 */
#include "kit/shooter/raycast_firer.h"

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace sp::shooter {

void RaycastFirer::fire() {
    int count = rays_per_shot;
    if (count < 0 || count > kMaxRaysPerShot) {
        log("RaycastFirer '", name(), "': rays per shot ", count, " out of range, clamped");
        count = count < 0 ? 0 : kMaxRaysPerShot;
    }
    // Clearing keeps the vector's capacity, so later shots reuse the storage reserved in the
    // constructor.
    last_shot_.clear();
    ++shots_fired_;
    for (int i = 0; i < count; ++i)
        fire_ray();
}

void RaycastFirer::fire_ray() {
    Random& random = rng();
    ShotRay ray = aim_ray(transform(), spread, random);
    HitScanSettings settings{range, force, damage, layer_mask, triggers};
    if (cast_ray(scene(), ray, settings)) {
        ShotHit& hit = *ray.hit;
        glm::vec3 from = muzzle ? muzzle->transform().position() : transform().position();
        spawn_tracer(scene(), from, hit.point, tracer);
        if (const Prefab* effect = impacts.choose(hit.tag, hit.layer))
            place_impact(scene(), *effect, hit, effect_lifetime, random);
    }
    last_shot_.push_back(std::move(ray));
}

}  // namespace sp::shooter
