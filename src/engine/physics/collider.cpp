#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace sp {

// The Bullet side is made with the component, so that a copy a pool builds hidden allocates
// nothing when it is first shown.
Collider::Collider() : bullet_(std::make_unique<BulletCollider>()) {}

Collider::~Collider() {
    // on_disable normally unregisters; this covers a component torn down without it.
    if (world_) world_->remove_collider(*this);
}

void Collider::set_center(glm::vec3 center) {
    center_ = center;
    shape_changed();
}

void Collider::set_trigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shape_changed();
}

void Collider::shape_changed() {
    if (world_) {
        world_->collider_changed(*this);
        return;
    }
    // Not in a world yet (a hidden copy being built): have the shape ready for its first show.
    const geom::Shape s = make_world_shape();
    if (!geom::is_valid(s)) return;
    const ShapeSize size = shape_size(s);
    if (bullet_->shape && bullet_->size == size) return;
    remake_bullet_shape(bullet_->shape, s);
    bullet_->size = size;
}

Rigidbody* Collider::attached_rigidbody() const {
    if (world_) return body_;
    return game_object().get_component_in_parent<Rigidbody>();
}

geom::Bounds Collider::bounds() const {
    const geom::Shape s = make_world_shape();
    return geom::is_valid(s) ? geom::bounds(s) : geom::Bounds{};
}

glm::vec3 Collider::closest_point(glm::vec3 p) const {
    const geom::Shape s = make_world_shape();
    return geom::is_valid(s) ? geom::closest_point(s, p) : p;
}

std::optional<RaycastHit> Collider::raycast(glm::vec3 origin, glm::vec3 direction,
                                            float max_distance) const {
    const auto hit = geom::raycast(make_world_shape(), origin, direction, max_distance);
    if (!hit) return std::nullopt;
    RaycastHit out{hit->point,           hit->normal, hit->distance, const_cast<Collider*>(this),
                   attached_rigidbody(), &transform()};
    if (out.rigidbody) out.transform = &out.rigidbody->transform();
    return out;
}

void Collider::on_enable() {
    scene().system<PhysicsWorld>().add_collider(*this);
}

void Collider::on_disable() {
    if (world_) world_->remove_collider(*this);
}

}  // namespace sp
