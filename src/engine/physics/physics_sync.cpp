// Keeping the collision world and Bullet in step with the objects' transforms.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace sp {
namespace {

// Local poses of children are recomputed from float transforms every sync; tiny differences
// are rounding, not motion, and must not rebuild anything.
bool same_pose(const btTransform& a, const btTransform& b) {
    const btVector3 d = a.getOrigin() - b.getOrigin();
    const btScalar dot = std::abs(a.getRotation().dot(b.getRotation()));
    return d.length2() < 1e-10f && dot > 1.0f - 1e-7f;
}

// Radius of the largest sphere inside a shape of this size.
float inner_radius(const ShapeSize& s) {
    return s.kind == 0 ? std::min({s.dims.x, s.dims.y, s.dims.z}) : s.dims.x;
}

btTransform body_pose(const Rigidbody& rb) {
    return btTransform(to_bt(rb.rotation()), to_bt(rb.position()));
}

}  // namespace

void PhysicsWorld::sync_transforms() {
    sync_except(nullptr);
}

// A collider that only moved with `mover` waits for the mover's refresh after its move, so
// that a bot that turns and then walks is synced once, not twice.
bool PhysicsWorld::deferrable(Collider& c, const Component* mover) {
    if (!mover || c.owner_ != mover || c.dirty_) return false;
    Transform& t = c.transform();
    return c.game_object().layer() == c.synced_layer_ && t.parent() == c.synced_parent_ &&
           &t.root() == c.synced_root_;
}

void PhysicsWorld::sync_except(const Component* mover) {
    if (dirty_.empty()) {
        flush_bodies();
        return;
    }
    sync_colliders_.clear();
    sync_bodies_.clear();
    for (std::uint32_t slot : dirty_) {
        Watch& w = watches_[slot];
        w.queued = false;
        if (w.body) sync_bodies_.push_back(w.body);
        for (Collider* c = w.colliders; c; c = c->next_watched_)
            sync_colliders_.push_back(c);
    }
    dirty_.clear();
    // Registration order, as a scan of every collider would go: Bullet's pair order, and so
    // the bodies' motion, depends on the order objects are updated in.
    std::sort(sync_bodies_.begin(), sync_bodies_.end(),
              [](const Rigidbody* a, const Rigidbody* b) { return a->slot_ < b->slot_; });
    std::sort(sync_colliders_.begin(), sync_colliders_.end(),
              [](const Collider* a, const Collider* b) { return a->slot_ < b->slot_; });
    for (Rigidbody* rb : sync_bodies_)
        sync_body(*rb);
    for (Collider* c : sync_colliders_) {
        const GameObject& go = c->game_object();
        if (c->dirty_ || go.transform().version() != c->synced_version_ ||
            go.layer() != c->synced_layer_) {
            if (deferrable(*c, mover))
                deferred_.push_back(c);
            else
                resync(*c);
        }
    }
    flush_bodies();
}

void PhysicsWorld::sync_deferred() {
    for (Collider* c : deferred_)
        if (c->world_ == this && c->transform().version() != c->synced_version_) resync(*c);
    deferred_.clear();
}

// ---- the dirty list ----

void PhysicsWorld::transform_changed(Transform& t) {
    queue(t.observer_tag());
}

void PhysicsWorld::queue(std::uint32_t watch) {
    Watch& w = watches_[watch];
    if (w.queued) return;
    w.queued = true;
    dirty_.push_back(watch);
}

std::uint32_t PhysicsWorld::watch_of(Transform& t) {
    if (t.observer() == this) return t.observer_tag();
    std::uint32_t slot = 0;
    if (!free_watches_.empty()) {
        slot = free_watches_.back();
        free_watches_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(watches_.size());
        watches_.emplace_back();
    }
    watches_[slot] = Watch{&t};
    t.set_observer(this, slot);
    return slot;
}

void PhysicsWorld::release_if_unused(std::uint32_t watch) {
    Watch& w = watches_[watch];
    if (w.colliders || w.body) return;
    if (w.queued) std::erase(dirty_, watch);
    w.transform->set_observer(nullptr);
    w = Watch{};
    free_watches_.push_back(watch);
}

void PhysicsWorld::watch(Collider& c) {
    Watch& w = watches_[watch_of(c.transform())];
    c.next_watched_ = w.colliders;
    w.colliders = &c;
}

void PhysicsWorld::unwatch(Collider& c) {
    Transform& t = c.transform();
    if (t.observer() != this) return;
    const std::uint32_t slot = t.observer_tag();
    for (Collider** link = &watches_[slot].colliders; *link; link = &(*link)->next_watched_) {
        if (*link != &c) continue;
        *link = c.next_watched_;
        break;
    }
    c.next_watched_ = nullptr;
    release_if_unused(slot);
}

void PhysicsWorld::watch(Rigidbody& rb) {
    watches_[watch_of(rb.transform())].body = &rb;
}

void PhysicsWorld::unwatch(Rigidbody& rb) {
    Transform& t = rb.transform();
    if (t.observer() != this) return;
    const std::uint32_t slot = t.observer_tag();
    if (watches_[slot].body == &rb) watches_[slot].body = nullptr;
    release_if_unused(slot);
}

void PhysicsWorld::resync(Collider& c) {
    const GameObject& go = c.game_object();
    Transform& t = c.transform();
    c.dirty_ = false;
    c.synced_version_ = t.version();
    if (go.layer() != c.synced_layer_) {
        c.synced_layer_ = go.layer();
        shapes_.set_layer(c.shape_id_, static_cast<std::uint32_t>(c.synced_layer_));
    }
    if (shapes_.is_trigger(c.shape_id_) != c.trigger_) {
        shapes_.set_trigger(c.shape_id_, c.trigger_);
        ++structure_version_;  // the trigger lists change
    }
    // Re-parented (itself or an ancestor into another tree): it may move with another body.
    const Transform* root = &t.root();
    if (t.parent() != c.synced_parent_ || root != c.synced_root_) {
        c.synced_parent_ = t.parent();
        c.synced_root_ = root;
        rebind(c);
    }
    const geom::Shape shape = c.make_world_shape();
    const bool valid = geom::is_valid(shape);
    // A shape that stays degenerate is not re-sent, so it is logged once, not every step.
    if (valid || c.valid_) shapes_.update(c.shape_id_, shape);
    c.valid_ = valid;
    c.bounds_ = valid ? geom::bounds(shape) : geom::Bounds{};
    place_in_bullet(c, shape);
}

void PhysicsWorld::place_in_bullet(Collider& c, const geom::Shape& shape) {
    const bool solid = !c.trigger_ && c.valid_;
    leave_bullet(c, solid ? c.body_ : nullptr, solid && !c.body_);
    if (!solid) return;
    if (c.body_)
        update_child(c, shape);
    else
        update_static(c, shape);
}

void PhysicsWorld::drop_from_bullet(Collider& c) {
    leave_bullet(c, nullptr, false);
}

void PhysicsWorld::leave_bullet(Collider& c, const Rigidbody* keep_compound, bool keep_static) {
    if (c.compound_of_ && c.compound_of_ != keep_compound) {
        BulletBody& b = *c.compound_of_->bullet_;
        std::erase_if(b.children, [&](const BulletChild& ch) { return ch.collider == &c; });
        b.structure_dirty = true;
        bodies_dirty_ = true;
        c.compound_of_ = nullptr;
    }
    if (c.bullet_->in_world && !keep_static) bullet_->remove_static(*c.bullet_);
}

BulletCollider& PhysicsWorld::bullet_of(Collider& c) {
    return *c.bullet_;
}

// The collider's shape for this size: kept when the size is unchanged, else rebuilt in place.
void PhysicsWorld::fit_shape(BulletCollider& bc, const geom::Shape& shape, const ShapeSize& size) {
    if (bc.shape && bc.size == size) return;
    remake_bullet_shape(bc.shape, shape);
    bc.size = size;
}

void PhysicsWorld::update_static(Collider& c, const geom::Shape& shape) {
    BulletCollider& s = bullet_of(c);
    const ShapeSize size = shape_size(shape);
    if (s.in_world && s.size == size) {
        s.object.setWorldTransform(shape_pose(shape));
        bullet_->moved_static(s);
        return;
    }
    if (s.in_world) bullet_->remove_static(s);
    fit_shape(s, shape, size);
    // A fresh object each time it joins, as if newly made: no state of an earlier life.
    std::destroy_at(&s.object);
    std::construct_at(&s.object);
    s.object.setCollisionShape(s.shape.get());
    s.object.setWorldTransform(shape_pose(shape));
    s.object.setUserPointer(&c);
    s.object.setUserIndex(static_cast<int>(BulletKind::Static));
    bullet_->add_static(s);
}

void PhysicsWorld::update_child(Collider& c, const geom::Shape& shape) {
    Rigidbody& rb = *c.body_;
    BulletBody& b = *rb.bullet_;
    const btTransform local = body_pose(rb).inverse() * shape_pose(shape);
    const ShapeSize size = shape_size(shape);
    auto it = std::find_if(b.children.begin(), b.children.end(),
                           [&](const BulletChild& ch) { return ch.collider == &c; });
    if (it == b.children.end() || it->size != size) {
        if (it == b.children.end()) {
            b.children.emplace_back();
            it = b.children.end() - 1;
            it->collider = &c;
        }
        // The compound may still hold the old shape: it is rebuilt before the next step.
        fit_shape(bullet_of(c), shape, size);
        it->size = size;
        it->local = local;
        c.compound_of_ = &rb;
        b.structure_dirty = true;
        bodies_dirty_ = true;
        return;
    }
    if (same_pose(it->local, local)) return;
    it->local = local;
    if (!b.structure_dirty) {
        b.compound.updateChildTransform(static_cast<int>(it - b.children.begin()), local, true);
        bullet_->moved(*b.body);
    }
}

void PhysicsWorld::sync_body(Rigidbody& rb) {
    BulletBody& b = *rb.bullet_;
    const std::uint32_t version = rb.transform().version();
    if (version == b.synced_version) return;
    b.synced_version = version;
    btRigidBody& body = *b.body;
    const btTransform pose = body_pose(rb);
    body.setWorldTransform(pose);
    // A kinematic body keeps its last pose as the interpolation start: Bullet derives the
    // velocity it pushes with from the difference.
    if (!rb.kinematic_) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    if (b.in_world) bullet_->moved(body);
}

void PhysicsWorld::flush_bodies() {
    if (!bodies_dirty_) return;
    bodies_dirty_ = false;
    for (Rigidbody* rb : bodies_)
        if (rb->bullet_->structure_dirty) rebuild_body(*rb);
}

// Compound children, mass and flags all change together: the body leaves Bullet's world while
// they do, so no cached contact survives with stale shapes.
void PhysicsWorld::rebuild_body(Rigidbody& rb) {
    BulletBody& b = *rb.bullet_;
    bullet_->remove_body(b);
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    for (BulletChild& ch : b.children)
        b.compound.addChildShape(ch.local, ch.collider->bullet_->shape.get());
    b.compound.recalculateLocalAabb();
    b.body->setCollisionShape(&b.compound);
    apply_body_settings(rb);
    bullet_->add_body(b);
    const bool gravity = rb.use_gravity_ && !rb.kinematic_;
    b.body->setGravity(gravity ? to_bt(gravity_) : btVector3(0, 0, 0));
    b.structure_dirty = false;
}

void PhysicsWorld::apply_body_settings(Rigidbody& rb) {
    BulletBody& b = *rb.bullet_;
    btRigidBody& body = *b.body;
    const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    const bool gravity = rb.use_gravity_ && !rb.kinematic_;
    const int body_flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(gravity ? body_flags : body_flags | BT_DISABLE_WORLD_GRAVITY);
    if (rb.kinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        const float m = rb.mass_;
        if (!rb.freeze_rotation_ && b.children.empty())
            inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);
        else if (!rb.freeze_rotation_)
            b.compound.calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.setAngularFactor(rb.freeze_rotation_ ? 0.0f : 1.0f);
    // Bullet damps by (1 - d)^dt; this d loses about drag * dt per step, like the usual drag.
    body.setDamping(1.0f - std::exp(-rb.drag_), 1.0f - std::exp(-rb.angular_drag_));
    body.setSleepingThresholds(0.1f, 0.1f);
    float smallest = std::numeric_limits<float>::infinity();
    for (const BulletChild& ch : b.children)
        smallest = std::min(smallest, inner_radius(ch.size));
    if (std::isfinite(smallest)) {  // fast small bodies sweep instead of tunnelling
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    body.updateInertiaTensor();
}

void PhysicsWorld::write_back_bodies() {
    for (Rigidbody* rb : bodies_) {
        if (rb->kinematic_) continue;
        BulletBody& b = *rb->bullet_;
        if (!b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        rb->transform().set_position_and_rotation(to_glm(t.getOrigin()), to_glm(t.getRotation()));
        b.synced_version = rb->transform().version();
    }
}

}  // namespace sp
