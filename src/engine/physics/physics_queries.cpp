// Queries of the PhysicsWorld: exact answers from the collision world, after a sync.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace sp {

// Queued transform changes go in first, so that the optimising works on shapes where they are now.
void PhysicsWorld::optimize() {
    sync_transforms();
    shapes_.optimize();
}

// An id with no collider behind it still gives a hit: point, normal and distance are kept, while
// collider, rigidbody and transform stay null, so callers must check them.
RaycastHit PhysicsWorld::to_hit(const QueryHit& h) const {
    Collider* c = collider_of(h.id);
    RaycastHit out{h.point, h.normal, h.distance, c, nullptr, nullptr};
    if (c) {
        out.rigidbody = c->body_;
        // With a body, the transform is the body's and not the collider's own: a hit on a child
        // part reports the moving object, and out.collider still tells which part it was.
        out.transform = out.rigidbody ? &out.rigidbody->transform() : &c->transform();
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                                float max_distance, std::uint32_t mask,
                                                QueryTriggers triggers) {
    // Moves made since the last sync are seen by the ray. The sync may also rebuild bodies in
    // Bullet, so even a plain query can change physics state.
    sync_transforms();
    const auto hit = shapes_.raycast(origin, direction, max_distance, mask, triggers);
    if (!hit) return std::nullopt;
    return to_hit(*hit);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float max_distance,
                                                std::uint32_t mask, QueryTriggers triggers) {
    return raycast(ray.origin, ray.direction, max_distance, mask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::linecast(glm::vec3 start, glm::vec3 end, std::uint32_t mask,
                                                 QueryTriggers triggers) {
    // The direction is passed unnormalised: from (1,0,0) to (4,4,0) it is (3,4,0) with a limit of
    // 5. This needs shapes_.raycast to measure distance in world units, not in multiples of the
    // direction.
    return raycast(start, end - start, glm::length(end - start), mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(glm::vec3 origin, glm::vec3 direction,
                                                  float max_distance, std::uint32_t mask,
                                                  QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    raycast_all(origin, direction, out, max_distance, mask, triggers);
    return out;
}

void PhysicsWorld::raycast_all(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit>& out,
                               float max_distance, std::uint32_t mask, QueryTriggers triggers) {
    // Earlier contents are dropped but the capacity stays, so a caller that passes the same vector
    // again saves allocations.
    out.clear();
    sync_transforms();
    // scratch_hits_ belongs to the world and is used again by the next call, so the hits are
    // converted into out at once.
    shapes_.raycast_all(origin, direction, max_distance, mask, triggers, scratch_hits_);
    for (const QueryHit& h : scratch_hits_)
        out.push_back(to_hit(h));
}

std::optional<RaycastHit> PhysicsWorld::sphere_cast(glm::vec3 origin, float radius,
                                                    glm::vec3 direction, float max_distance,
                                                    std::uint32_t mask, QueryTriggers triggers) {
    sync_transforms();
    const auto hit = shapes_.sphere_cast(origin, radius, direction, max_distance, mask, triggers);
    if (!hit) return std::nullopt;
    return to_hit(*hit);
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(glm::vec3 centre, float radius,
                                                    std::uint32_t mask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    overlap_sphere(centre, radius, out, mask, triggers);
    return out;
}

void PhysicsWorld::overlap_sphere(glm::vec3 centre, float radius, std::vector<Collider*>& out,
                                  std::uint32_t mask, QueryTriggers triggers) {
    out.clear();
    sync_transforms();
    shapes_.overlap_sphere(centre, radius, mask, triggers, scratch_ids_);
    // Ids that no longer lead to a collider are skipped, so the list holds no null pointers.
    for (ShapeId id : scratch_ids_)
        if (Collider* c = collider_of(id)) out.push_back(c);
}

bool PhysicsWorld::check_sphere(glm::vec3 centre, float radius, std::uint32_t mask,
                                QueryTriggers triggers) {
    sync_transforms();
    // Only whether there is any: no need to rank them by distance.
    shapes_.overlap(geom::Sphere{centre, radius}, mask, triggers, scratch_ids_);
    // Needs overlap to leave just this query's ids in scratch_ids_, which overlap_sphere fills
    // too: a leftover id would make an empty sphere answer true.
    return !scratch_ids_.empty();
}

}  // namespace sp
