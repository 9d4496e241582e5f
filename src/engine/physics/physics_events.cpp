// Trigger and collision events: pairs are found after each step, compared with the previous
// step's pairs, and the differences are delivered once the lists are settled, so handlers can
// change the world freely.
#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace sp {
namespace {

// Bullet keeps points up to its breaking distance; only points this close are touching.
constexpr float kTouchDistance = 0.002f;

bool boxes_overlap(const geom::Bounds& a, const geom::Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

}  // namespace

Collider* PhysicsWorld::collider_of(ShapeId id) const {
    return static_cast<Collider*>(shapes_.user(id));
}

void PhysicsWorld::forget_pairs(ShapeId id) {
    const auto involves = [id](const Pair& p) { return p.a == id || p.b == id; };
    std::erase_if(trigger_pairs_, involves);
    std::erase_if(contact_pairs_, involves);
}

PhysicsWorld::ContactSide PhysicsWorld::contact_side(const btCollisionObject& o, int child) const {
    switch (static_cast<BulletKind>(o.getUserIndex())) {
        case BulletKind::Static:
            return {static_cast<Collider*>(o.getUserPointer()), {}};
        case BulletKind::Body: {
            const auto* rb = static_cast<const Rigidbody*>(o.getUserPointer());
            const auto& children = rb->bullet_->children;
            if (children.empty()) return {};
            const std::size_t i = child >= 0 && static_cast<std::size_t>(child) < children.size()
                                      ? static_cast<std::size_t>(child)
                                      : 0;
            return {children[i].collider, rb->bullet_->pre_step_velocity};
        }
        default:
            return {};
    }
}

// Every manifold point as a pair of colliders, a pair's touching points first.
void PhysicsWorld::gather_contacts() {
    contacts_.clear();
    btCollisionDispatcher& dispatcher = bullet_->dispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            const ContactSide s0 = contact_side(*m->getBody0(), p.m_index0);
            const ContactSide s1 = contact_side(*m->getBody1(), p.m_index1);
            if (!s0.collider || !s1.collider || s0.collider == s1.collider) continue;
            const bool flip = s1.collider->shape_id_ < s0.collider->shape_id_;
            const glm::vec3 n = to_glm(p.m_normalWorldOnB);  // from body 1 towards body 0
            PendingContact c;
            c.pair = flip ? Pair{s1.collider->shape_id_, s0.collider->shape_id_}
                          : Pair{s0.collider->shape_id_, s1.collider->shape_id_};
            c.point = (to_glm(p.getPositionWorldOnA()) + to_glm(p.getPositionWorldOnB())) * 0.5f;
            c.normal = flip ? -n : n;
            c.velocity_a = flip ? s1.velocity : s0.velocity;
            c.velocity_b = flip ? s0.velocity : s1.velocity;
            c.touching = p.getDistance() <= kTouchDistance;
            c.order = static_cast<std::uint32_t>(contacts_.size());
            contacts_.push_back(c);
        }
    }
    // Bullet's order breaks ties, as a stable sort would, without its temporary buffer.
    std::sort(contacts_.begin(), contacts_.end(),
              [](const PendingContact& x, const PendingContact& y) {
                  if (x.pair != y.pair) return x.pair < y.pair;
                  if (x.touching != y.touching) return x.touching;
                  return x.order < y.order;
              });
}

// A pair stays in contact while Bullet keeps any point for it, and enters only once a point
// actually touches.
void PhysicsWorld::collect_collisions() {
    gather_contacts();
    next_pairs_.clear();
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const PendingContact& c = contacts_[i];
        if (i > 0 && contacts_[i - 1].pair == c.pair) continue;
        const bool known = std::binary_search(contact_pairs_.begin(), contact_pairs_.end(), c.pair);
        if (!known && !c.touching) continue;
        next_pairs_.push_back(c.pair);
        if (known) continue;
        events_.push_back({EventKind::Collision, Ref<Collider>(collider_of(c.pair.a)),
                           Ref<Collider>(collider_of(c.pair.b)), c.point, c.normal,
                           c.velocity_b - c.velocity_a});
    }
    contact_pairs_.swap(next_pairs_);
}

// Moving colliders look for partners: a moving trigger asks the tree for everything it
// overlaps; any other moving collider tests the (usually few) triggers directly.
void PhysicsWorld::find_trigger_pairs() {
    refresh_pair_lists();
    std::vector<Collider*>& triggers = scratch_colliders_;
    triggers.clear();
    for (Collider* c : trigger_colliders_)
        if (c->valid_) triggers.push_back(c);
    next_pairs_.clear();
    const auto add = [&](const Collider& x, const Collider& y) {
        next_pairs_.push_back(x.shape_id_ < y.shape_id_ ? Pair{x.shape_id_, y.shape_id_}
                                                        : Pair{y.shape_id_, x.shape_id_});
    };
    for (Collider* c : moving_colliders_) {
        if (!c->valid_) continue;
        if (c->trigger_) {
            shapes_.overlapping(c->shape_id_, kAllLayers, QueryTriggers::Collide, scratch_ids_);
            for (ShapeId id : scratch_ids_) {
                const Collider* other = collider_of(id);
                if (other && other->owner_ != c->owner_) add(*c, *other);
            }
            continue;
        }
        const geom::Shape& shape = *shapes_.shape(c->shape_id_);
        for (const Collider* t : triggers) {
            if (t->owner_ == c->owner_ || !boxes_overlap(c->bounds_, t->bounds_)) continue;
            if (geom::overlaps(shape, *shapes_.shape(t->shape_id_))) add(*c, *t);
        }
    }
    std::sort(next_pairs_.begin(), next_pairs_.end());
    next_pairs_.erase(std::unique(next_pairs_.begin(), next_pairs_.end()), next_pairs_.end());
}

// Triggers and colliders that move with a body or mover, in registration order; rebuilt when
// colliders come, go, change owner or become triggers, not scanned from all colliders each step.
void PhysicsWorld::refresh_pair_lists() {
    if (pair_lists_version_ == structure_version_) return;
    pair_lists_version_ = structure_version_;
    trigger_colliders_.clear();
    moving_colliders_.clear();
    for (Collider* c : colliders_) {
        if (c->trigger_) trigger_colliders_.push_back(c);
        if (c->owner_) moving_colliders_.push_back(c);
    }
}

void PhysicsWorld::collect_triggers() {
    find_trigger_pairs();
    const auto emit = [&](EventKind kind, const Pair& p) {
        events_.push_back({kind, Ref<Collider>(collider_of(p.a)), Ref<Collider>(collider_of(p.b))});
    };
    const std::vector<Pair>& was = trigger_pairs_;
    const std::vector<Pair>& now = next_pairs_;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < was.size() || j < now.size()) {
        if (j == now.size() || (i < was.size() && was[i] < now[j]))
            emit(EventKind::TriggerExit, was[i++]);
        else if (i == was.size() || now[j] < was[i])
            emit(EventKind::TriggerEnter, now[j++]);
        else
            ++i, ++j;
    }
    trigger_pairs_.swap(next_pairs_);
}

void PhysicsWorld::dispatch_events() {
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        deliver(e, e.a, e.b, 1.0f);
        deliver(e, e.b, e.a, -1.0f);
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the capacity
}

// To the collider's object and, if different, its body's object. Every call re-checks that
// both sides are still alive: a handler may even destroy_immediate either one.
void PhysicsWorld::deliver(const Event& e, const Ref<Collider>& self, const Ref<Collider>& other,
                           float sign) {
    if (!self || !other) return;
    const Ref<GameObject> own(&self->game_object());
    Ref<GameObject> body;
    if (Rigidbody* rb = self->attached_rigidbody())
        if (&rb->game_object() != own.get()) body = Ref<GameObject>(&rb->game_object());
    const std::array<const Ref<GameObject>*, 2> targets{&own, &body};
    for (const Ref<GameObject>* target : targets) {
        GameObject* go = target->get();
        Collider* them = other.get();
        if (!go || !them || !self || !go->active_in_hierarchy()) continue;
        if (e.kind == EventKind::TriggerEnter) {
            go->dispatch_trigger_enter(*them);
        } else if (e.kind == EventKind::TriggerExit) {
            go->dispatch_trigger_exit(*them);
        } else {
            const Collision report{them,
                                   them->attached_rigidbody(),
                                   &them->game_object(),
                                   e.point,
                                   e.normal * sign,
                                   e.relative * sign};
            go->dispatch_collision_enter(report);
        }
    }
}

}  // namespace sp
