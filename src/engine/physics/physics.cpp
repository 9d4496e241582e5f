/*
 * Forwards each static call to the PhysicsWorld system of the active scene, with the arguments
 * unchanged and in the same order. No state is kept here, and no input is checked or result
 * altered on the way. Since every function goes through world(), they all act on whichever scene
 * is active at the moment of the call.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace sp {

PhysicsWorld& Physics::world() {
    // Looked up again on each call, so a call made after the active scene changes reaches the new
    // scene's world. A caller that stores the reference gives that up and stays tied to the old
    // world.
    return active_scene().system<PhysicsWorld>();
}

glm::vec3 Physics::gravity() {
    return world().gravity();
}

void Physics::set_gravity(glm::vec3 gravity) {
    // Stored by the active scene's world alone; this class has no copy to carry over when another
    // scene becomes active.
    world().set_gravity(gravity);
}

std::optional<RaycastHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction,
                                           float max_distance, std::uint32_t mask,
                                           QueryTriggers triggers) {
    return world().raycast(origin, direction, max_distance, mask, triggers);
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float max_distance, std::uint32_t mask,
                                           QueryTriggers triggers) {
    // The ray goes on whole to the world's own Ray overload instead of being split into origin and
    // direction here.
    return world().raycast(ray, max_distance, mask, triggers);
}

std::optional<RaycastHit> Physics::linecast(glm::vec3 start, glm::vec3 end, std::uint32_t mask,
                                            QueryTriggers triggers) {
    return world().linecast(start, end, mask, triggers);
}

std::vector<RaycastHit> Physics::raycast_all(glm::vec3 origin, glm::vec3 direction,
                                             float max_distance, std::uint32_t mask,
                                             QueryTriggers triggers) {
    return world().raycast_all(origin, direction, max_distance, mask, triggers);
}

void Physics::raycast_all(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit>& out,
                          float max_distance, std::uint32_t mask, QueryTriggers triggers) {
    // The caller's vector is handed on by reference, so the world writes straight into it and no
    // temporary list is built here.
    world().raycast_all(origin, direction, out, max_distance, mask, triggers);
}

std::optional<RaycastHit> Physics::sphere_cast(glm::vec3 origin, float radius, glm::vec3 direction,
                                               float max_distance, std::uint32_t mask,
                                               QueryTriggers triggers) {
    return world().sphere_cast(origin, radius, direction, max_distance, mask, triggers);
}

std::vector<Collider*> Physics::overlap_sphere(glm::vec3 centre, float radius, std::uint32_t mask,
                                               QueryTriggers triggers) {
    return world().overlap_sphere(centre, radius, mask, triggers);
}

void Physics::overlap_sphere(glm::vec3 centre, float radius, std::vector<Collider*>& out,
                             std::uint32_t mask, QueryTriggers triggers) {
    world().overlap_sphere(centre, radius, out, mask, triggers);
}

bool Physics::check_sphere(glm::vec3 centre, float radius, std::uint32_t mask,
                           QueryTriggers triggers) {
    return world().check_sphere(centre, radius, mask, triggers);
}

void Physics::sync_transforms() {
    world().sync_transforms();
}

}  // namespace sp
