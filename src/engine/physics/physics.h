/*
 * Gives callers static functions that need no world object in hand, with default arguments that
 * settle how far, on which layers and against which triggers a query looks. The defaults differ by
 * family: casts use kDefaultRaycastLayers, while the sphere overlap and check functions use
 * kAllLayers. Trigger colliders are included by default throughout.
 */
#pragma once
// The query front door: the active scene's PhysicsWorld, as game code calls it
// (Physics::raycast(...)). Semantics are those of the PhysicsWorld members of the same names.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collision.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/layers.h"
#include "engine/scene3d/ray.h"
#include "engine/util/mathf.h"

namespace sp {

// A forward declaration is enough to return a reference. Code that uses members of world() must
// include physics_world.h itself.
class PhysicsWorld;

class Physics {
  public:
    // Everything is static and the state lives in the scene's world, so an instance would have no
    // purpose.
    Physics() = delete;

    static PhysicsWorld& world();  // of the active scene

    static glm::vec3 gravity();
    static void set_gravity(glm::vec3 gravity);

    // The distance comes before the mask, and an integer converts silently to float: passing
    // layer_bit(11) as the third argument means a distance of 2048 with the default mask. Give the
    // distance explicitly whenever a mask is given.
    static std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                             float max_distance = kInfinity,
                                             std::uint32_t mask = kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    static std::optional<RaycastHit> raycast(const Ray& ray, float max_distance = kInfinity,
                                             std::uint32_t mask = kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // The two end points bound the query, so there is no distance and the mask comes third, unlike
    // in raycast.
    static std::optional<RaycastHit> linecast(glm::vec3 start, glm::vec3 end,
                                              std::uint32_t mask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> raycast_all(glm::vec3 origin, glm::vec3 direction,
                                               float max_distance = kInfinity,
                                               std::uint32_t mask = kDefaultRaycastLayers,
                                               QueryTriggers triggers = QueryTriggers::Collide);
    // The out vector stands before the distance because parameters after a defaulted one need
    // defaults too. Reusing one vector across calls can save allocations.
    static void raycast_all(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit>& out,
                            float max_distance = kInfinity,
                            std::uint32_t mask = kDefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::Collide);
    static std::optional<RaycastHit> sphere_cast(glm::vec3 origin, float radius,
                                                 glm::vec3 direction,
                                                 float max_distance = kInfinity,
                                                 std::uint32_t mask = kDefaultRaycastLayers,
                                                 QueryTriggers triggers = QueryTriggers::Collide);
    // With the default masks, a collider on layer 2 can be found here although raycast skips it;
    // pass kDefaultRaycastLayers to make both agree.
    static std::vector<Collider*> overlap_sphere(glm::vec3 centre, float radius,
                                                 std::uint32_t mask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::Collide);
    static void overlap_sphere(glm::vec3 centre, float radius, std::vector<Collider*>& out,
                               std::uint32_t mask = kAllLayers,
                               QueryTriggers triggers = QueryTriggers::Collide);
    static bool check_sphere(glm::vec3 centre, float radius, std::uint32_t mask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Collide);
    static void sync_transforms();
};

}  // namespace sp
