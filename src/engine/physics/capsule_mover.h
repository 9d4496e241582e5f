#pragma once
// Internal to the physics module: the collide-and-slide algorithm of CharacterController, on
// the exact shapes of a CollisionWorld.
//
// One move: push out of anything already overlapping; rise (by the upward motion, or by
// step_offset when walking on ground); move sideways in short chunks, each followed by pushing
// out of what it entered (which keeps the tangential motion along walls; surfaces too steep to
// walk on push back horizontally, so they block like walls); then sweep down by the lift plus
// the downward motion, landing on walkable ground or on a ledge no higher than step_offset
// above the start, or sliding off anything steeper. A failed step is retried without the lift.
// Nothing higher than step_offset above the feet at the start of the move is climbed.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/character_controller.h"
#include "engine/physics/collision_world.h"

namespace sp {

struct MoverSettings {
    float radius = 0.5f;
    float half_segment = 0.5f;  // half the distance between the cap centres
    float step_offset = 0.3f;
    float skin = 0.08f;
    float cos_slope = 0.7071f;
    std::uint32_t mask = kAllLayers;
};

class CapsuleMover {
  public:
    // Own shapes a sweep passes through one by one when they were not left out from the start.
    static constexpr std::size_t kMaxOwnHits = 4;

    // own: the mover's own shapes, left out of every query from the start (the own check on
    // each hit still passes through any that are missing); skip is a buffer kept by the caller.
    CapsuleMover(CollisionWorld& shapes, const Component& self, const MoverSettings& settings,
                 std::vector<ShapeId>& scratch, std::span<const ShapeId> own,
                 std::vector<ShapeId>& skip);

    struct Result {
        glm::vec3 centre{0.0f};
        CollisionFlags flags = CollisionFlags::None;
        bool grounded = false;
    };
    Result move(glm::vec3 centre, glm::vec3 motion, bool was_grounded);

  private:
    struct Descent {
        glm::vec3 centre;
        bool failed_step = false;
    };
    Result move_near(glm::vec3 centre, glm::vec3 motion, bool was_grounded);
    geom::Capsule capsule_at(glm::vec3 c) const;
    bool own(ShapeId id) const;
    void touch(glm::vec3 normal, bool wall);
    // walls: contacts too steep, or too high above step_top to step onto, push back
    // horizontally; otherwise every contact pushes out along its normal.
    glm::vec3 push_out(glm::vec3 c, bool walls);
    glm::vec3 slide(glm::vec3 c, glm::vec3 motion, bool walls);
    std::optional<QueryHit> sweep(glm::vec3 sphere, glm::vec3 dir, float distance);
    glm::vec3 rise(glm::vec3 c, float distance, bool report);
    Descent descend(glm::vec3 c, float distance, bool stepping, float start_feet);
    glm::vec3 walk(glm::vec3 c, glm::vec3 horizontal, float vertical, float lift, bool& failed);

    CollisionWorld& shapes_;
    const Component& self_;
    MoverSettings s_;
    std::vector<ShapeId>& scratch_;
    std::span<const ShapeId> own_;
    std::vector<ShapeId>& skip_;
    CollisionFlags flags_ = CollisionFlags::None;
    bool grounded_ = false;
    float step_top_ = 0.0f;  // highest contact the current walk may climb onto
};

}  // namespace sp
