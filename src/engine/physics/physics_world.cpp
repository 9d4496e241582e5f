/*
 * Registers colliders and rigidbodies with the collision world and with Bullet, decides which body
 * or mover a collider belongs to, and runs the fixed step. A collider's owner is the nearest entry
 * in owners_ on the way up its parents, so adding or removing a body or mover changes that table
 * first and then rebinds the colliders below. Changes to a compound only mark its body dirty;
 * flush_bodies rebuilds the marked bodies once the operation is done. A step syncs before Bullet
 * runs and again after the new poses are written back.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/util/log.h"

namespace sp {

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), bullet_(std::make_unique<BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Scenes tear components down before systems, so this only detaches stragglers.
    for (Collider* c : colliders_) {
        // Colliders go before bodies: dropping a compound's child reaches into its body's bullet_,
        // which the last loop frees.
        drop_from_bullet(*c);
        c->world_ = nullptr;
        c->shape_id_ = kNoShape;
    }
    // Released watch slots have a null transform and are skipped; the others must stop notifying a
    // world that is going away.
    for (Watch& w : watches_)
        if (w.transform) w.transform->set_observer(nullptr);
    for (Rigidbody* rb : bodies_) {
        bullet_->remove_body(*rb->bullet_);
        rb->bullet_.reset();
        rb->world_ = nullptr;
    }
}

void PhysicsWorld::set_gravity(glm::vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        log("PhysicsWorld: non-finite gravity ignored");
        return;
    }
    // Kept beside Bullet's own value because rebuild_body sets it on the body again after
    // re-adding it.
    gravity_ = gravity;
    bullet_->world().setGravity(to_bt(gravity));
}

void PhysicsWorld::fixed_step(float dt) {
    plan_capacity();
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->apply_pending_moves();
    sync_transforms();
    // Read after the sync, whose rebuilds zero a kinematic body's velocity, and before the step
    // changes it.
    for (Rigidbody* rb : bodies_)
        rb->bullet_->pre_step_velocity = to_glm(rb->bullet_->body->getLinearVelocity());
    bullet_->step(dt);
    write_back_bodies();
    // The write-back moved transforms, so the shapes must follow before pairs are collected.
    // Bodies are not pushed back into Bullet, as write_back_bodies already stored their new
    // versions.
    sync_transforms();
    collect_collisions();
    collect_triggers();
    dispatch_events();
}

// Pools build their hidden copies while the scene loads: room for every collider the scene
// holds, shown or not, means a copy shown later allocates nothing. Counted again only when the
// scene holds more objects than ever before: effects that come and go leave the room as it is.
void PhysicsWorld::plan_capacity() {
    if (scene_.object_count() <= planned_objects_) return;
    planned_objects_ = scene_.object_count();
    std::size_t colliders = 0;
    std::size_t bodies = 0;
    for (const auto& go : scene_.objects())
        for (const auto& c : go->components()) {
            if (dynamic_cast<const Collider*>(c.get()))
                ++colliders;
            else if (dynamic_cast<const Rigidbody*>(c.get()))
                ++bodies;
        }
    // A quarter more for objects a running match still builds before the next count.
    reserve(colliders + colliders / 4, bodies + bodies / 4);
}

// For 40 colliders and 10 bodies plan_capacity asks for 50 and 12, so lists shared by both get
// room for 62. These are estimates, not limits: the vectors still grow when needed, and a smaller
// request shrinks nothing.
void PhysicsWorld::reserve(std::size_t colliders, std::size_t bodies) {
    shapes_.reserve(colliders);
    bullet_->reserve(static_cast<int>(colliders + bodies));
    for (auto* v : {&colliders_, &scratch_colliders_, &trigger_colliders_, &moving_colliders_,
                    &sync_colliders_, &deferred_, &subtree_})
        v->reserve(colliders);
    bodies_.reserve(bodies);
    sync_bodies_.reserve(bodies);
    owners_.reserve(colliders + bodies);
    watches_.reserve(colliders + bodies);
    free_watches_.reserve(colliders + bodies);
    dirty_.reserve(colliders + bodies);
    scratch_ids_.reserve(colliders);
    scratch_hits_.reserve(colliders);
    for (auto* v : {&trigger_pairs_, &contact_pairs_, &next_pairs_})
        v->reserve(colliders);
    events_.reserve(colliders);
    contacts_.reserve(colliders);
}

// ---- colliders ----

void PhysicsWorld::add_collider(Collider& c) {
    if (c.world_) return;
    ++structure_version_;
    c.world_ = this;
    // The slot is the index in colliders_. It makes removal constant-time and gives the sync its
    // sorting order.
    c.slot_ = static_cast<std::uint32_t>(colliders_.size());
    colliders_.push_back(&c);
    // Entered before resolve_owner runs below, so that the mover's own collider finds it.
    if (CharacterController* mover = c.as_mover()) owner_of(c.game_object()).mover = mover;

    const Transform& t = c.transform();
    const geom::Shape shape = c.make_world_shape();
    c.valid_ = geom::is_valid(shape);
    c.bounds_ = c.valid_ ? geom::bounds(shape) : geom::Bounds{};
    c.synced_layer_ = c.game_object().layer();
    c.synced_version_ = t.version();
    c.synced_parent_ = t.parent();
    c.synced_root_ = &c.transform().root();
    c.dirty_ = false;
    watch(c);
    c.shape_id_ = shapes_.add(shape, static_cast<std::uint32_t>(c.synced_layer_), c.trigger_, &c);
    const Owner owner = resolve_owner(c);
    c.body_ = owner.body;
    // When one object has both a body and a mover, the body wins.
    c.owner_ = owner.body ? static_cast<Component*>(owner.body) : owner.mover;
    place_in_bullet(c, shape);
    // Colliders below that were added earlier may have had an owner further up; they now belong to
    // this mover.
    if (c.as_mover()) bind_subtree(c.game_object());
    flush_bodies();
}

void PhysicsWorld::remove_collider(Collider& c) {
    if (c.world_ != this) return;
    ++structure_version_;
    // Needs the shape id, which is cleared further down.
    forget_pairs(c.shape_id_);
    // sync_deferred follows these raw pointers, so none may outlive the registration.
    std::erase(deferred_, &c);
    unwatch(c);
    drop_from_bullet(c);
    shapes_.remove(c.shape_id_);
    Collider* last = colliders_.back();
    // The last collider fills the gap: removing slot 1 of 5 moves slot 4 to 1. If c is itself the
    // last, both writes are harmless.
    colliders_[c.slot_] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.shape_id_ = kNoShape;
    c.owner_ = nullptr;
    c.body_ = nullptr;
    if (c.as_mover()) {
        if (Owner* owner = find_owner(c.game_object())) {
            owner->mover = nullptr;
            if (!owner->body) drop_owner(c.game_object());
        }
        // The entry is already cleared, so colliders below find the next owner up or none. The
        // removed collider is skipped, its world_ being null.
        bind_subtree(c.game_object());
    }
    flush_bodies();
}

void PhysicsWorld::collider_changed(Collider& c) {
    // Forces a resync although the transform's version is unchanged, and rules out deferring it.
    // The work itself waits for the next sync.
    c.dirty_ = true;
    queue(watch_of(c.transform()));
}

// owners_ is sorted by address for lookups only; nothing walks it in that order.
PhysicsWorld::Owner* PhysicsWorld::find_owner(const GameObject& go) {
    auto it = std::lower_bound(owners_.begin(), owners_.end(), &go, owner_before);
    return it != owners_.end() && it->object == &go ? &it->owner : nullptr;
}

const PhysicsWorld::Owner* PhysicsWorld::find_owner(const GameObject& go) const {
    return const_cast<PhysicsWorld*>(this)->find_owner(go);
}

// The reference points into a vector: it holds only until an entry is next inserted or dropped.
PhysicsWorld::Owner& PhysicsWorld::owner_of(const GameObject& go) {
    auto it = std::lower_bound(owners_.begin(), owners_.end(), &go, owner_before);
    if (it == owners_.end() || it->object != &go) it = owners_.insert(it, OwnerEntry{&go, {}});
    return it->owner;
}

void PhysicsWorld::drop_owner(const GameObject& go) {
    auto it = std::lower_bound(owners_.begin(), owners_.end(), &go, owner_before);
    if (it != owners_.end() && it->object == &go) owners_.erase(it);
}

bool PhysicsWorld::owner_before(const OwnerEntry& e, const GameObject* go) {
    // std::less orders unrelated pointers consistently, which a bare < does not promise.
    return std::less<const GameObject*>()(e.object, go);
}

// The first entry met ends the walk. A mover between a collider and a body higher up therefore
// cuts it off from that body, and the collider becomes static.
PhysicsWorld::Owner PhysicsWorld::resolve_owner(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (const Owner* owner = find_owner(t->game_object())) return *owner;
    return {};
}

void PhysicsWorld::rebind(Collider& c) {
    const Owner owner = resolve_owner(c);
    Component* new_owner = owner.body ? static_cast<Component*>(owner.body) : owner.mover;
    if (new_owner == c.owner_ && owner.body == c.body_) return;
    ++structure_version_;
    c.owner_ = new_owner;
    c.body_ = owner.body;
    // Only the owner changed, so the stored shape will do. When resync is the caller, it places
    // the collider again with the fresh shape.
    if (const geom::Shape* s = shapes_.shape(c.shape_id_)) place_in_bullet(c, *s);
}

void PhysicsWorld::bind_subtree(GameObject& root) {
    root.get_components_in_children<Collider>(subtree_, true);
    for (Collider* c : subtree_)
        if (c->world_ == this) rebind(*c);
}

// ---- bodies ----

void PhysicsWorld::add_body(Rigidbody& rb) {
    if (rb.world_) return;
    ++structure_version_;
    rb.world_ = this;
    rb.slot_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(&rb);
    if (!rb.bullet_) rb.bullet_ = std::make_unique<BulletBody>();  // after a world went away
    BulletBody& b = *rb.bullet_;
    // A fresh body in the storage made with the component, as if newly made each activation.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &b.compound);
    // Ownership is released first so that the same storage can be destroyed and rebuilt without
    // being freed. This needs BulletBody to hold a body already.
    btRigidBody* old = b.body.release();
    std::destroy_at(old);
    b.body.reset(std::construct_at(old, info));
    b.pre_step_velocity = glm::vec3(0.0f);
    b.body->setUserPointer(&rb);
    b.body->setUserIndex(static_cast<int>(BulletKind::Body));
    const btTransform pose(to_bt(rb.rotation()), to_bt(rb.position()));
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    // The pose was just set, so the next sync must not take it for a move.
    b.synced_version = rb.transform().version();
    watch(rb);
    if (!rb.kinematic_) {
        b.body->setLinearVelocity(to_bt(rb.velocity_));
        b.body->setAngularVelocity(to_bt(rb.angular_velocity_));
    }
    owner_of(rb.game_object()).body = &rb;
    // Set even without colliders, because rebuild_body is what puts the body into Bullet's world.
    b.structure_dirty = true;
    bodies_dirty_ = true;
    bind_subtree(rb.game_object());
    flush_bodies();
}

void PhysicsWorld::remove_body(Rigidbody& rb) {
    if (rb.world_ != this) return;
    ++structure_version_;
    BulletBody& b = *rb.bullet_;
    // Saved so that add_body can give a dynamic body its motion back on the next activation.
    rb.velocity_ = to_glm(b.body->getLinearVelocity());
    rb.angular_velocity_ = to_glm(b.body->getAngularVelocity());
    bullet_->remove_body(b);
    unwatch(rb);
    for (BulletChild& child : b.children)
        child.collider->compound_of_ = nullptr;
    b.children.clear();  // the body and its compound stay for the next activation
    // The compound holds raw pointers to shapes the colliders own, so none may stay behind.
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    if (Owner* owner = find_owner(rb.game_object())) {
        owner->body = nullptr;
        if (!owner->mover) drop_owner(rb.game_object());
    }
    Rigidbody* last = bodies_.back();
    bodies_[rb.slot_] = last;
    last->slot_ = rb.slot_;
    bodies_.pop_back();
    bind_subtree(rb.game_object());  // its colliders become static or join a body above
    rb.world_ = nullptr;
    // Rebuilds a body above that gained colliders; this one has already left bodies_.
    flush_bodies();
}

void PhysicsWorld::refresh_body(Rigidbody& rb) {
    if (rb.world_ != this || !rb.bullet_) return;
    rb.bullet_->structure_dirty = true;
    bodies_dirty_ = true;
    flush_bodies();
}

// Triggers don't count, since they are not compound children. Nothing is synced here, so the
// answer reflects the last sync. Without a usable shape it is the body's position; on a tie the
// earlier child wins.
glm::vec3 PhysicsWorld::closest_point_of_body(const Rigidbody& rb, glm::vec3 p) const {
    glm::vec3 best = rb.position();
    float best_d2 = std::numeric_limits<float>::infinity();
    for (const BulletChild& child : rb.bullet_->children) {
        const geom::Shape* s = shapes_.shape(child.collider->shape_id_);
        if (!s) continue;
        const glm::vec3 q = geom::closest_point(*s, p);
        const float d2 = glm::dot(q - p, q - p);
        if (d2 < best_d2) {
            best_d2 = d2;
            best = q;
        }
    }
    return best;
}

}  // namespace sp
