#pragma once
// One hit-scan ray as the shooter kit casts it, shared by the firing component and the melee
// weapon: the spread around an object's forward axis, the push on a hit body, the "Damage"
// message up the hit object's parents and the placement of impact effects.
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/layers.h"

namespace sp {
class Random;
class Scene;
}  // namespace sp

namespace sp::shooter {

// What one ray hit, kept after the frame (the raw RaycastHit's pointers are not).
struct ShotHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<GameObject> object;  // the hit collider's object
    std::string tag;         // its tag at the moment of the hit
    int layer = 0;
    bool pushed = false;     // a rigid body was pushed
    Ref<GameObject> effect;  // the impact effect placed, if any
};

// One ray of a shot: where it started, its direction and what it hit.
struct ShotRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};  // forward + up x offsets.x + right x offsets.y, not normalised
    glm::vec2 offsets{0.0f};    // the two spread draws, up first
    std::optional<ShotHit> hit;
};

struct HitScanSettings {
    float range = 100.0f;
    float force = 500.0f;
    float damage = 50.0f;
    std::uint32_t mask = kDefaultRaycastLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
};

// Draws one ray's direction from `from`: forward + up x U(-spread, spread) + right x
// U(-spread, spread), the up draw first. A non-finite spread counts as 0.
ShotRay aim_ray(const Transform& from, float spread, Random& random);

// Casts the ray in `scene`; on a hit pushes the hit body by direction x force at the hit point
// (ForceMode::Force) and sends "Damage" with the damage up from the hit object (no receiver
// required). Fills ray.hit and returns whether something was hit.
bool cast_ray(Scene& scene, ShotRay& ray, const HitScanSettings& settings);

// Places `effect` at the hit point with its forward (+Z) axis along the surface normal, turned
// by U(-90, 90) degrees about the normal, parented to the hit object, and removes it after
// `lifetime` seconds of scaled time. Nothing for an empty template or a vanished object.
GameObject* place_impact(Scene& scene, const Prefab& effect, ShotHit& hit, float lifetime,
                         Random& random);

// Rotation whose forward (+Z) axis is `normal` (any unit vector, straight up and down included).
glm::quat rotation_along(glm::vec3 normal);

}  // namespace sp::shooter
