#pragma once
// Internal to the physics module: Bullet's dynamics world and the objects that mirror colliders
// and rigid bodies in it. Bullet only integrates bodies and resolves their contacts; every query
// answer comes from the exact collision world instead.
//
// Groups: dynamic bodies are DefaultFilter, everything else (static colliders, kinematic bodies,
// character capsules) is StaticFilter and masks StaticFilter out, so static objects never pair
// with each other. Static objects sleep, so Bullet does not recompute their bounds every step;
// the physics world tells it when one moves. While no body is in the world nothing can pair
// with a static object, so one that moves (a walking character) only keeps its new pose; its
// bounds are brought up to date once, when the next body joins.
//
// The broadphase is a sweep and prune with room for a fixed number of objects; it is replaced
// by one twice as large when it fills.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/compound_pool.h"
#include "engine/physics/geometry.h"

namespace sp {

class Collider;
class Rigidbody;

inline btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat to_glm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The sizes of a shape, without its pose: a change needs a new Bullet shape. Sizes are
// recomputed from rotated world-space points, so equality allows for rounding.
struct ShapeSize {
    int kind = -1;
    glm::vec3 dims{0.0f};
    bool operator==(const ShapeSize& o) const;
};
ShapeSize shape_size(const geom::Shape& s);

// Makes shape the Bullet shape for a valid geom shape. A shape of the same Bullet type is
// rebuilt in its own storage, so a collider that changes size or comes back costs no allocation.
void remake_bullet_shape(std::unique_ptr<btCollisionShape>& shape, const geom::Shape& s);
// Where a Bullet shape made for s sits in the world.
btTransform shape_pose(const geom::Shape& s);

// What a collision object stands for, kept in its user index; the user pointer is the owner.
enum class BulletKind : int { None = 0, Static = 1, Body = 2 };

// A collider's Bullet side, made once and kept while the collider is inactive, so that a pooled
// object toggling activation frees and allocates nothing: its shape (for its static object or
// its body's compound, never both at once) and its static object for when it has no body.
struct BulletCollider {
    std::unique_ptr<btCollisionShape> shape;  // null until first needed
    ShapeSize size;                           // what shape was made for
    btCollisionObject object;                 // in Bullet's world while in_world
    bool in_world = false;
};

struct BulletChild {
    Collider* collider = nullptr;  // the shape is the collider's
    ShapeSize size;
    btTransform local;
};

// Bullet's compound with room for a few children from the start.
struct BodyCompound : btCompoundShape {
    BodyCompound() : btCompoundShape(false, 0) { m_children.reserve(4); }
};

// Made with its Rigidbody and kept while inactive, like BulletCollider.
struct BulletBody {
    BulletBody();
    BodyCompound compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<BulletChild> children;  // same order as the compound's children
    glm::vec3 pre_step_velocity{0.0f};
    std::uint32_t synced_version = 0;  // transform version last read or written
    bool structure_dirty = true;
    bool in_world = false;
};

class BulletWorld {
  public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }

    void add_static(BulletCollider& s);
    void remove_static(BulletCollider& s);
    void moved(btCollisionObject& o);  // new pose or shape: refresh its bounds
    // A static object that moved wakes the bodies touching it at the next step, in one pass.
    void moved_static(BulletCollider& s);
    void add_body(BulletBody& b);
    void remove_body(BulletBody& b);
    // Wakes every dynamic body that has a contact with o (before o goes away or changes).
    void wake_touching(const btCollisionObject& o);
    void step(float dt);
    // Room for this many objects without a rebuild of the broadphase later.
    void reserve(int objects);

  private:
    void wake_touching_moved();
    void refresh_stale();
    void make_room();
    void rebuild_broadphase(int capacity);

    CompoundAlgorithmPool compounds_;  // outlives every pair that holds one of its algorithms
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    // Sweep and prune, not Bullet's tree: the tree reorders itself by node address, which would
    // make the order of contacts, and so the bodies' motion, differ from one run to the next.
    int capacity_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<btCollisionObject*> moved_;  // marked with kMovedMark in their user index 2
    // Static objects moved while no body was in the world: bounds not yet refreshed (marked
    // with kStaleMark in their user index 3).
    std::vector<btCollisionObject*> stale_;
    int bodies_ = 0;  // bodies in the world
};

}  // namespace sp
