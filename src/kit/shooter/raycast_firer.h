#pragma once
// The hit-scan firing component. fire() casts rays_per_shot rays from the object's position,
// each along forward + up x U(-spread, spread) + right x U(-spread, spread). A hit pushes the
// hit body by direction x force at the hit point, sends "Damage" (float damage) up the hit
// object's parents, draws a tracer from the muzzle and places an impact effect chosen by the
// hit object's tag (see ImpactEffects). A miss does nothing. The gun that owns it sets spread,
// damage, range, force, rays per shot and muzzle before each shot.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/layers.h"
#include "kit/shooter/hit_scan.h"
#include "kit/shooter/impact_effects.h"
#include "kit/shooter/tracer.h"

namespace sp::shooter {

class RaycastFirer : public Component {
  public:
    static constexpr int kMaxRaysPerShot = 256;

    // Room for a shotgun's pellets from the start: a first shot mid-match allocates nothing.
    RaycastFirer() { last_shot_.reserve(kRaysReserved); }

    float spread = 0.02f;
    float damage = 50.0f;
    float range = 100.0f;
    float force = 500.0f;
    int rays_per_shot = 1;
    Ref<GameObject> muzzle;  // where tracers start; empty: this object
    std::uint32_t layer_mask = kDefaultRaycastLayers;
    // Triggers count by default, so hit volumes made of triggers take shots.
    QueryTriggers triggers = QueryTriggers::Collide;
    ImpactEffects impacts;
    float effect_lifetime = 3.0f;  // seconds of scaled time
    TracerStyle tracer;

    // Casts one shot. Bad counts (below 0, above kMaxRaysPerShot) are logged and clamped.
    void fire();

    // The rays of the last fire(), in cast order.
    const std::vector<ShotRay>& last_shot() const { return last_shot_; }
    int shots_fired() const { return shots_fired_; }

  private:
    static constexpr size_t kRaysReserved = 16;
    void fire_ray();

    std::vector<ShotRay> last_shot_;
    int shots_fired_ = 0;
};

}  // namespace sp::shooter
