/*
 * Keeps a Bullet dynamics world matched to the engine's colliders and bodies. Geometry is split
 * into dimensions (shape_size) and placement (shape_pose), so a move can be told from a resize,
 * and remake_bullet_shape builds the Bullet shape. Statics are put to sleep in Bullet and get
 * their bounds refreshed by hand: at once while bodies exist, otherwise queued until add_body
 * needs them. step first wakes bodies that touched a moved static, then simulates. The broadphase
 * has a fixed capacity and is rebuilt larger when full.
 */
#include "engine/physics/bullet_bridge.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace sp {
namespace {

constexpr btScalar kDefaultMargin = 0.04f;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
// Everything except other statics, so two static colliders never form a pair.
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
// Both marks can be 1 because they use different slots: user index 2 for moved_ and user index 3
// for stale_, with -1 for unmarked. A mark tells whether an object is already listed without
// searching the list.
constexpr int kMovedMark = 1;
constexpr int kStaleMark = 1;

// Rotation taking +Y to the unit direction d (Bullet capsules lie along Y).
glm::quat y_to(glm::vec3 d) {
    const glm::vec3 y(0, 1, 0);
    const float c = glm::dot(y, d);
    // Near-parallel directions are handled apart because their cross product is almost zero and
    // cannot be normalized. For d = +X, c is 0 and the axis is -Z, giving a quarter turn.
    if (c > 0.999999f) return glm::quat(1, 0, 0, 0);
    if (c < -0.999999f) return glm::quat(0, 0, 0, 1);  // half turn about Z
    const glm::vec3 axis = glm::normalize(glm::cross(y, d));
    return glm::angleAxis(std::acos(std::clamp(c, -1.0f, 1.0f)), axis);
}

btTransform pose(glm::vec3 p, glm::quat q) {
    return btTransform(to_bt(q), to_bt(p));
}

constexpr int kInitialCapacity = 256;

// Only dynamic bodies (a few grenades, falling rigs) make pairs, so Bullet's default pools of
// 4096 manifolds and algorithms (4 MB, written through at start) are far more than a match
// uses; a busy match peaks at a handful. A pair beyond the pools takes Bullet's heap fallback.
constexpr int kManifoldPool = 128;
constexpr int kAlgorithmPool = 256;

btDefaultCollisionConstructionInfo pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    return info;
}
constexpr btScalar kWorldHalfSize = 10000.0f;  // metres; bounds beyond it are clamped

std::unique_ptr<btBroadphaseInterface> make_broadphase(int capacity) {
    const btVector3 half(kWorldHalfSize, kWorldHalfSize, kWorldHalfSize);
    // No ray accelerator: it is a tree again. Sweeps then walk the sorted edges.
    return std::make_unique<bt32BitAxisSweep3>(-half, half, static_cast<unsigned>(capacity),
                                               nullptr, true);
}

}  // namespace

bool ShapeSize::operator==(const ShapeSize& o) const {
    if (kind != o.kind) return false;
    // The tolerance is relative above 1 and absolute below: 100 may differ by 0.001, while 0.5 may
    // differ by 0.00001. Rounding in a world transform thus does not count as a resize.
    for (int i = 0; i < 3; ++i)
        if (std::abs(dims[i] - o.dims[i]) > 1e-5f * std::max(1.0f, std::abs(dims[i]))) return false;
    return true;
}

// Position and rotation are left out, so a shape that only moved compares equal. Unused dimensions
// are 0 to keep the comparison meaningful.
ShapeSize shape_size(const geom::Shape& s) {
    if (const auto* b = std::get_if<geom::Box>(&s)) return {0, b->half_extents};
    if (const auto* sp = std::get_if<geom::Sphere>(&s)) return {1, glm::vec3(sp->radius, 0, 0)};
    const auto& c = std::get<geom::Capsule>(s);
    return {2, glm::vec3(c.radius, glm::length(c.b - c.a), 0)};
}

btTransform shape_pose(const geom::Shape& s) {
    if (const auto* b = std::get_if<geom::Box>(&s)) return pose(b->center, b->rotation);
    if (const auto* sp = std::get_if<geom::Sphere>(&s))
        return pose(sp->center, glm::quat(1, 0, 0, 0));
    // The origin is the midpoint and local Y runs from a to b: a = (0,0,0) and b = (2,0,0) give a
    // centre of (1,0,0) with Y turned to X. A segment too short to have a direction gets no
    // rotation.
    const auto& c = std::get<geom::Capsule>(s);
    const glm::vec3 axis = c.b - c.a;
    const float len = glm::length(axis);
    const glm::quat q = len > 1e-6f ? y_to(axis / len) : glm::quat(1, 0, 0, 0);
    return pose((c.a + c.b) * 0.5f, q);
}

namespace {

// Destroys *shape and builds a T from args in its storage, when it is a T already.
template <class T, class... Args>
void rebuild_as(std::unique_ptr<btCollisionShape>& shape, int type, Args&&... args) {
    // The type tag makes the downcast valid. Ownership is released before the destructor runs, so
    // the pointer never owns a destroyed object. On this path the address stays the same; on the
    // other the old shape is freed and the address changes.
    if (shape && shape->getShapeType() == type) {
        T* old = static_cast<T*>(shape.release());
        std::destroy_at(old);
        shape.reset(std::construct_at(old, std::forward<Args>(args)...));
    } else {
        shape = std::make_unique<T>(std::forward<Args>(args)...);
    }
}

}  // namespace

void remake_bullet_shape(std::unique_ptr<btCollisionShape>& shape, const geom::Shape& s) {
    if (const auto* b = std::get_if<geom::Box>(&s)) {
        rebuild_as<btBoxShape>(shape, BOX_SHAPE_PROXYTYPE, to_bt(b->half_extents));
        // A margin larger than the box would turn its inner box inside out.
        const float smallest = std::min({b->half_extents.x, b->half_extents.y, b->half_extents.z});
        // A smallest half extent of 0.1 gives a margin of 0.025, and from 0.16 upward the 0.04
        // default applies.
        shape->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
    } else if (const auto* sp = std::get_if<geom::Sphere>(&s)) {
        rebuild_as<btSphereShape>(shape, SPHERE_SHAPE_PROXYTYPE, sp->radius);
    } else {
        const auto& c = std::get<geom::Capsule>(s);
        const float len = glm::length(c.b - c.a);
        // Bullet takes a capsule's height as the distance between its cap centres, so the radius
        // is not added to len. A segment of almost no length becomes a sphere.
        if (len > 1e-6f)
            rebuild_as<btCapsuleShape>(shape, CAPSULE_SHAPE_PROXYTYPE, c.radius, len);
        else
            rebuild_as<btSphereShape>(shape, SPHERE_SHAPE_PROXYTYPE, c.radius);
    }
}

BulletBody::BulletBody()
    : body(std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &compound))) {
    children.reserve(4);
}

// world_ keeps raw pointers to the dispatcher, broadphase, solver and configuration, so they must
// outlive it.
BulletWorld::BulletWorld()
    : config_(pool_sizes()),
      dispatcher_(&config_),
      capacity_(kInitialCapacity),
      broadphase_(make_broadphase(capacity_)),
      world_(&dispatcher_, broadphase_.get(), &solver_, &config_) {
    compounds_.install(dispatcher_);
    // Each step now updates the bounds of active objects only. A sleeping static that moves
    // therefore needs its bounds pushed through moved().
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(btVector3(0, -9.81f, 0));
}

BulletWorld::~BulletWorld() = default;

// Moves every object into a broadphase twice as large, keeping the objects' order.
void BulletWorld::make_room() {
    // Statics and bodies count together. With 256 objects in a broadphase of 256, the next add
    // first grows it to 512.
    if (world_.getCollisionObjectArray().size() < capacity_) return;
    rebuild_broadphase(capacity_ * 2);
}

void BulletWorld::reserve(int objects) {
    moved_.reserve(static_cast<std::size_t>(objects));
    stale_.reserve(static_cast<std::size_t>(objects));
    int capacity = capacity_;
    // One slot is kept spare: 255 objects fit a capacity of 256, while 256 objects ask for 512.
    // Capacity never shrinks.
    while (capacity < objects + 1)
        capacity *= 2;
    if (capacity == capacity_) return;
    rebuild_broadphase(capacity);
    world_.getCollisionObjectArray().reserve(capacity);
}

void BulletWorld::rebuild_broadphase(int capacity) {
    btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    capacity_ = capacity;
    std::unique_ptr<btBroadphaseInterface> next = make_broadphase(capacity_);
    std::vector<std::pair<int, int>> filters;
    filters.reserve(static_cast<std::size_t>(objects.size()));
    for (int i = 0; i < objects.size(); ++i) {
        btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        // The filters live in the proxy, so they are saved before it is destroyed.
        filters.emplace_back(proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        // Cached pairs point at the proxy and must go first. Their contacts go with them and are
        // found again by a later step.
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher_);
        broadphase_->destroyProxy(proxy, &dispatcher_);
        objects[i]->setBroadphaseHandle(nullptr);
    }
    // The world is switched over before the move below frees the old broadphase, or it would be
    // left with a dangling pointer.
    world_.setBroadphase(next.get());
    broadphase_ = std::move(next);
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        btVector3 lo;
        btVector3 hi;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
        const auto [group, mask] = filters[static_cast<std::size_t>(i)];
        o->setBroadphaseHandle(broadphase_->createProxy(
            lo, hi, o->getCollisionShape()->getShapeType(), o, group, mask, &dispatcher_));
    }
}

void BulletWorld::add_static(BulletCollider& s) {
    make_room();
    s.object.setCollisionFlags(s.object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(&s.object, kStaticGroup, kStaticMask);
    // Asleep, the object is skipped by the bounds update in each step.
    s.object.forceActivationState(ISLAND_SLEEPING);
    s.in_world = true;
}

void BulletWorld::remove_static(BulletCollider& s) {
    // Must come before the removal, which discards the contacts used to find the neighbours. A
    // body asleep on this collider would otherwise stay hanging in the air.
    wake_touching(s.object);
    if (s.object.getUserIndex2() == kMovedMark) {
        // moved_ and stale_ hold raw pointers, so the object must leave both before its owner can
        // destroy it.
        std::erase(moved_, &s.object);
        s.object.setUserIndex2(-1);
    }
    if (s.object.getUserIndex3() == kStaleMark) {
        std::erase(stale_, &s.object);
        s.object.setUserIndex3(-1);
    }
    world_.removeCollisionObject(&s.object);
    s.in_world = false;
}

void BulletWorld::moved_static(BulletCollider& s) {
    // With no bodies nothing reads the bounds for contacts, so a collider that moves ten times
    // costs one list entry and one later update.
    if (bodies_ == 0) {
        if (s.object.getUserIndex3() == kStaleMark) return;
        s.object.setUserIndex3(kStaleMark);
        stale_.push_back(&s.object);
        return;
    }
    moved(s.object);
    if (s.object.getUserIndex2() == kMovedMark) return;
    s.object.setUserIndex2(kMovedMark);
    moved_.push_back(&s.object);
}

// One pass over the contacts serves all moved statics, thanks to the marks. The manifolds date
// from the last step, so they still name the bodies that rested on a static before it moved.
void BulletWorld::wake_touching_moved() {
    if (moved_.empty()) return;
    const int n = dispatcher_.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->getUserIndex2() == kMovedMark && !b->isStaticOrKinematicObject()) b->activate(true);
        if (b->getUserIndex2() == kMovedMark && !a->isStaticOrKinematicObject()) a->activate(true);
    }
    for (btCollisionObject* o : moved_)
        o->setUserIndex2(-1);
    moved_.clear();
}

void BulletWorld::moved(btCollisionObject& o) {
    // An object outside the world has no broadphase handle and no bounds to update.
    if (o.getBroadphaseHandle()) world_.updateSingleAabb(&o);
}

// In the order they first moved, which is the order the physics world syncs them in.
void BulletWorld::refresh_stale() {
    for (btCollisionObject* o : stale_) {
        o->setUserIndex3(-1);
        moved(*o);
    }
    stale_.clear();
}

void BulletWorld::add_body(BulletBody& b) {
    if (b.in_world || !b.body) return;
    make_room();
    // Queued bounds are brought up to date before the body enters, so its first pairs are formed
    // against where the statics are now.
    refresh_stale();
    world_.addRigidBody(b.body.get());
    b.in_world = true;
    ++bodies_;
}

void BulletWorld::remove_body(BulletBody& b) {
    if (!b.in_world) return;
    wake_touching(*b.body);
    world_.removeRigidBody(b.body.get());
    b.in_world = false;
    --bodies_;
}

// Manifolds without contact points count here too, so a body that is merely close may also be
// woken.
void BulletWorld::wake_touching(const btCollisionObject& o) {
    const int n = dispatcher_.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == &o) other = m->getBody1();
        if (m->getBody1() == &o) other = m->getBody0();
        if (other && !other->isStaticOrKinematicObject()) other->activate(true);
    }
}

void BulletWorld::step(float dt) {
    // Runs even without bodies, so that marks left from before the last one was removed are
    // cleared. Zero substeps makes Bullet advance once by exactly dt, with no time carried over to
    // the next call.
    wake_touching_moved();
    // Without bodies there is nothing to integrate and no contact to find.
    if (dt > 0.0f && bodies_ > 0) world_.stepSimulation(dt, 0, dt);
}

}  // namespace sp
