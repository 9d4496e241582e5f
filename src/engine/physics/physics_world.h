#pragma once
// The physics of one scene (scene.system<PhysicsWorld>()): every enabled collider as an exact
// shape in a CollisionWorld (queries, triggers, character movers) and, for rigid bodies,
// Bullet's dynamics world (integration and contacts between bodies and everything else).
//
// Each fixed step, after every component's fixed_update: changed transforms are synced, bodies
// are stepped and their poses written to their transforms, then collision and trigger events
// are raised. Queries sync changed transforms first, so they see objects where the game just
// put them. The world observes the transforms of its colliders and bodies, so a sync visits
// only what changed since the last one (moves of parents included), not every collider.
//
// Event rules (as game engines do):
// - on_trigger_enter / on_trigger_exit: for a pair of overlapping colliders where at least one
//   is a trigger and at least one moves with a Rigidbody (dynamic or kinematic) or a
//   CharacterController (its capsule, and colliders on its object or below). Two static
//   colliders never raise events, nor do two colliders of the same body or mover. Enter once
//   when the pair starts overlapping, exit once when it stops. A collider that is disabled,
//   deactivated or destroyed leaves its pairs silently: no exit (re-enabling it inside a
//   trigger raises a new enter).
// - on_collision_enter: once per new contact between a non-trigger collider of a dynamic body
//   and any other non-trigger collider (static, kinematic, mover or body), on both sides.
// A static collider or mover that moves wakes the bodies resting against it; removing one wakes
// them too.
// Each event goes to the collider's object and, if different, to its attached body's object,
// while that object is active. Handlers may destroy, deactivate or create objects.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/layers.h"
#include "engine/scene3d/ray.h"
#include "engine/util/mathf.h"

class btCollisionObject;

namespace sp {

class Collider;
class Rigidbody;
class CharacterController;
class BulletWorld;
struct BulletCollider;
struct ShapeSize;

class PhysicsWorld : public SceneSystem, private TransformObserver {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixed_step(float dt) override;
    void end_frame() override { shapes_.settle(); }

    glm::vec3 gravity() const { return gravity_; }
    void set_gravity(glm::vec3 gravity);

    // Queries. Directions need not be unit. A zero-length direction, a distance <= 0, mask 0
    // or a NaN finds nothing. Casts that start inside a collider do not hit it.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float max_distance = kInfinity,
                                      std::uint32_t mask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> raycast(const Ray& ray, float max_distance = kInfinity,
                                      std::uint32_t mask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // First hit between two points.
    std::optional<RaycastHit> linecast(glm::vec3 start, glm::vec3 end,
                                       std::uint32_t mask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider on the ray (one hit each), nearest first.
    std::vector<RaycastHit> raycast_all(glm::vec3 origin, glm::vec3 direction,
                                        float max_distance = kInfinity,
                                        std::uint32_t mask = kDefaultRaycastLayers,
                                        QueryTriggers triggers = QueryTriggers::Collide);
    void raycast_all(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit>& out,
                     float max_distance = kInfinity, std::uint32_t mask = kDefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);
    // First collider touched by a sphere of radius moved from origin along direction.
    std::optional<RaycastHit> sphere_cast(glm::vec3 origin, float radius, glm::vec3 direction,
                                          float max_distance = kInfinity,
                                          std::uint32_t mask = kDefaultRaycastLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders overlapping the sphere (touching counts), in a deterministic order.
    std::vector<Collider*> overlap_sphere(glm::vec3 centre, float radius,
                                          std::uint32_t mask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    void overlap_sphere(glm::vec3 centre, float radius, std::vector<Collider*>& out,
                        std::uint32_t mask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    bool check_sphere(glm::vec3 centre, float radius, std::uint32_t mask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);

    // Brings every changed collider and body up to its transform (queries and steps do this).
    void sync_transforms();
    // Rebuilds the query tree for speed; worth calling once a level is built.
    void optimize();

    const CollisionWorld& shapes() const { return shapes_; }
    std::size_t collider_count() const { return colliders_.size(); }
    std::size_t body_count() const { return bodies_.size(); }

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    // A transform carrying registered colliders or a body; the transform's observer tag is its
    // index in watches_.
    struct Watch {
        Transform* transform = nullptr;  // null while the slot is free
        Collider* colliders = nullptr;   // linked through Collider::next_watched_
        Rigidbody* body = nullptr;
        bool queued = false;  // in dirty_
    };
    struct Owner {
        Rigidbody* body = nullptr;
        CharacterController* mover = nullptr;
    };
    struct OwnerEntry {
        const GameObject* object = nullptr;
        Owner owner;
    };
    struct Pair {
        ShapeId a = kNoShape;  // a < b
        ShapeId b = kNoShape;
        auto operator<=>(const Pair&) const = default;
    };
    struct PendingContact {
        Pair pair;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // towards a
        glm::vec3 velocity_a{0.0f};
        glm::vec3 velocity_b{0.0f};
        bool touching = false;
        std::uint32_t order = 0;  // in Bullet's manifolds
    };
    struct ContactSide {
        Collider* collider = nullptr;
        glm::vec3 velocity{0.0f};  // before the step
    };
    enum class EventKind : std::uint8_t { TriggerEnter, TriggerExit, Collision };
    struct Event {
        EventKind kind;
        Ref<Collider> a;
        Ref<Collider> b;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};    // towards a
        glm::vec3 relative{0.0f};  // b's velocity minus a's
    };

    // Registration (physics_world.cpp).
    friend class CapsuleMover;

    void plan_capacity();
    void reserve(std::size_t colliders, std::size_t bodies);
    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    void collider_changed(Collider& c);
    void add_body(Rigidbody& rb);
    void remove_body(Rigidbody& rb);
    void refresh_body(Rigidbody& rb);
    glm::vec3 closest_point_of_body(const Rigidbody& rb, glm::vec3 p) const;
    void bind_subtree(GameObject& root);
    Owner* find_owner(const GameObject& go);
    const Owner* find_owner(const GameObject& go) const;
    Owner& owner_of(const GameObject& go);  // adds an empty entry when missing
    void drop_owner(const GameObject& go);
    static bool owner_before(const OwnerEntry& e, const GameObject* go);
    Owner resolve_owner(const Collider& c) const;
    void rebind(Collider& c);

    // Keeping Bullet in step with the colliders (physics_sync.cpp).
    void transform_changed(Transform& t) override;
    void queue(std::uint32_t watch);
    std::uint32_t watch_of(Transform& t);
    void watch(Collider& c);
    void unwatch(Collider& c);
    void watch(Rigidbody& rb);
    void unwatch(Rigidbody& rb);
    void release_if_unused(std::uint32_t watch);
    void resync(Collider& c);
    // sync_transforms, leaving for sync_deferred() the colliders that only moved with mover.
    void sync_except(const Component* mover);
    static bool deferrable(Collider& c, const Component* mover);
    void sync_deferred();
    void place_in_bullet(Collider& c, const geom::Shape& shape);
    void drop_from_bullet(Collider& c);
    void leave_bullet(Collider& c, const Rigidbody* keep_compound, bool keep_static);
    BulletCollider& bullet_of(Collider& c);
    void fit_shape(BulletCollider& bc, const geom::Shape& shape, const ShapeSize& size);
    void update_static(Collider& c, const geom::Shape& shape);
    void update_child(Collider& c, const geom::Shape& shape);
    void sync_body(Rigidbody& rb);
    void rebuild_body(Rigidbody& rb);
    void apply_body_settings(Rigidbody& rb);
    void flush_bodies();
    void write_back_bodies();
    CollisionWorld& mutable_shapes() { return shapes_; }

    // Events (physics_events.cpp).
    void collect_collisions();
    void gather_contacts();
    void collect_triggers();
    void find_trigger_pairs();
    void refresh_pair_lists();
    void dispatch_events();
    void deliver(const Event& e, const Ref<Collider>& self, const Ref<Collider>& other, float sign);
    void forget_pairs(ShapeId id);
    Collider* collider_of(ShapeId id) const;
    ContactSide contact_side(const btCollisionObject& o, int child) const;

    // Queries (physics_queries.cpp).
    RaycastHit to_hit(const QueryHit& h) const;

    Scene& scene_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    CollisionWorld shapes_;
    std::unique_ptr<BulletWorld> bullet_;
    std::vector<Collider*> colliders_;  // registered; colliders_[c.slot_] == &c
    std::vector<Rigidbody*> bodies_;    // registered; bodies_[rb.slot_] == &rb
    std::vector<OwnerEntry> owners_;    // objects carrying a registered body or mover
    std::vector<Collider*> subtree_;    // bind_subtree's buffer
    bool bodies_dirty_ = false;
    std::vector<Watch> watches_;
    std::vector<std::uint32_t> free_watches_;
    std::vector<std::uint32_t> dirty_;  // watches changed since the last sync, in change order
    std::vector<Collider*> sync_colliders_;
    std::vector<Rigidbody*> sync_bodies_;
    std::vector<Collider*> deferred_;      // left by sync_except until its mover has moved
    std::uint64_t structure_version_ = 0;  // bumped when colliders or bodies come and go

    std::vector<Pair> trigger_pairs_;  // sorted
    std::vector<Pair> contact_pairs_;  // sorted
    std::vector<Event> events_;
    std::vector<Pair> next_pairs_;
    std::vector<PendingContact> contacts_;
    std::vector<ShapeId> scratch_ids_;
    std::vector<QueryHit> scratch_hits_;
    std::vector<Collider*> scratch_colliders_;
    std::vector<Collider*> trigger_colliders_;
    std::vector<Collider*> moving_colliders_;
    std::uint64_t pair_lists_version_ = ~std::uint64_t{0};
    std::size_t planned_objects_ = 0;  // the most objects plan_capacity has seen
};

}  // namespace sp
