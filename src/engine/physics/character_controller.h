#pragma once
// A character mover: an upright capsule that moves only when told to, colliding and sliding
// against non-trigger colliders (it does not fall by itself: the game adds gravity to its
// motion). It climbs ledges up to step_offset, cannot walk up slopes steeper than slope_limit,
// ignores the colliders on its own object and below, and raises trigger events like any
// collider. Rigid bodies collide with its capsule; it does not push them.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

namespace sp {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool has(CollisionFlags flags, CollisionFlags f) {
    return (flags & f) != CollisionFlags::None;
}

struct MoverSettings;

class CharacterController : public Collider {
  public:
    CharacterController();
    ~CharacterController() override;

    // Configured fields (metres, degrees). The capsule stands on the world's Y axis; its centre
    // is center() in the object's local space; radius scales with the larger of the X and Z
    // scale, height with the Y scale.
    float height() const { return height_; }
    void set_height(float height);
    float radius() const { return radius_; }
    void set_radius(float radius);
    float step_offset = 0.3f;
    float skin_width = 0.08f;  // how far below the feet ground still counts as touched
    float slope_limit = 45.0f;
    std::uint32_t collision_mask = kAllLayers;  // layers it collides with

    // Moves by motion (world space) with collision; returns where it touched this move.
    CollisionFlags move(glm::vec3 motion);

    bool is_grounded() const { return grounded_; }
    CollisionFlags collision_flags() const { return flags_; }
    // Actual displacement of the last move divided by that frame's delta time.
    glm::vec3 velocity() const { return velocity_; }
    // Back to how it was built: no ground, no contacts, no speed (a pooled character lent
    // out again must not start its life with the last one's).
    void forget_motion();

    // A mover is never a trigger; set_trigger(true) is logged and ignored.
    void set_trigger(bool trigger) override;

  protected:
    geom::Shape make_world_shape() const override;
    CharacterController* as_mover() override { return this; }

  private:
    MoverSettings settings_for(const geom::Capsule& capsule) const;
    void gather_own_colliders(PhysicsWorld& world);
    void refresh_own_colliders(PhysicsWorld& world);

    float height_ = 2.0f;
    float radius_ = 0.5f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    // Registered colliders on this object and below, rebuilt when the world's set changes, and
    // the shapes of those that move with this mover (its queries pass through them).
    std::vector<Collider*> own_colliders_;
    std::vector<ShapeId> own_shapes_;
    std::vector<ShapeId> skip_;  // a sweep's skip list, kept to reuse its memory
    std::uint64_t own_version_ = ~std::uint64_t{0};
};

}  // namespace sp
