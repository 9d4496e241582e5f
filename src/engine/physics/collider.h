#pragma once
// Base of every collider. While enabled on an active object it is a shape in its scene's
// PhysicsWorld: found by queries, touching triggers, and an obstacle for bodies and movers. The
// shape follows the object's transform (world position, rotation, lossy scale) and its layer.
// A zero, negative or non-finite size gives a shape that nothing finds.
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/collision.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/geometry.h"

namespace sp {

class PhysicsWorld;
class Rigidbody;
class CharacterController;
class CapsuleMover;
struct BulletCollider;

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    // Centre of the shape in the object's local space.
    glm::vec3 center() const { return center_; }
    void set_center(glm::vec3 center);
    // A trigger is found by queries (unless they ignore triggers) and raises trigger events,
    // but blocks nothing.
    bool is_trigger() const { return trigger_; }
    virtual void set_trigger(bool trigger);

    // The rigid body this collider moves with (on its object or a parent), or nullptr.
    Rigidbody* attached_rigidbody() const;
    // World-space shape and bounds as of the object's transform now.
    geom::Shape world_shape() const { return make_world_shape(); }
    geom::Bounds bounds() const;
    // Closest point of the solid to p (p itself inside); p when the shape is degenerate.
    glm::vec3 closest_point(glm::vec3 p) const;
    // A ray against this collider alone.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float max_distance) const;

    // The shape's id in the world's collision world; kNoShape while not registered.
    ShapeId shape_id() const { return shape_id_; }

  protected:
    void on_enable() override;
    void on_disable() override;
    virtual geom::Shape make_world_shape() const = 0;
    // Derived classes call this when a size they own changes.
    void shape_changed();
    // Non-null for a character mover (it carries the colliders under it).
    virtual CharacterController* as_mover() { return nullptr; }

  private:
    friend class PhysicsWorld;
    friend class CapsuleMover;
    friend class CharacterController;

    glm::vec3 center_{0.0f};
    bool trigger_ = false;

    // Kept by the PhysicsWorld while registered.
    PhysicsWorld* world_ = nullptr;
    ShapeId shape_id_ = kNoShape;
    std::uint32_t slot_ = 0;
    std::uint32_t synced_version_ = 0;
    int synced_layer_ = -1;
    const Transform* synced_parent_ = nullptr;
    const Transform* synced_root_ = nullptr;
    bool dirty_ = false;
    bool valid_ = false;
    Collider* next_watched_ = nullptr;  // the next collider on the same transform
    geom::Bounds bounds_{};
    Component* owner_ = nullptr;              // the body or mover it moves with; null when static
    Rigidbody* body_ = nullptr;               // attached body
    Rigidbody* compound_of_ = nullptr;        // body whose Bullet compound holds it
    std::unique_ptr<BulletCollider> bullet_;  // made with the collider, kept while inactive
};

}  // namespace sp
