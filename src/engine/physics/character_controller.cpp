#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/capsule_mover.h"
#include "engine/physics/physics_world.h"
#include "engine/util/log.h"
#include "engine/util/mathf.h"

namespace sp {

namespace {
// Colliders a character carries (its capsule and the hit zones of a rigged body), with room to
// spare, so that its first moves find the buffers ready.
constexpr std::size_t kOwnColliders = 32;
}  // namespace

CharacterController::CharacterController() {
    own_colliders_.reserve(kOwnColliders);
    own_shapes_.reserve(kOwnColliders);
    skip_.reserve(kOwnColliders + CapsuleMover::kMaxOwnHits);
}

CharacterController::~CharacterController() {
    // As a mover it must leave before the Collider part is gone (normally on_disable does).
    if (world_) world_->remove_collider(*this);
}

void CharacterController::set_height(float height) {
    height_ = height;
    shape_changed();
}

void CharacterController::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

void CharacterController::set_trigger(bool trigger) {
    if (trigger) log("CharacterController on '", name(), "' cannot be a trigger; ignored");
}

geom::Shape CharacterController::make_world_shape() const {
    const Transform& t = transform();
    const glm::vec3 s = glm::abs(t.lossy_scale());
    const float r = height_ >= 0.0f ? radius_ * std::max(s.x, s.z) : -1.0f;
    const float half = std::max(0.0f, height_ * s.y * 0.5f - r);
    const glm::vec3 c = t.transform_point(center());
    const glm::vec3 up(0.0f, half, 0.0f);
    return geom::Capsule{c - up, c + up, r};
}

MoverSettings CharacterController::settings_for(const geom::Capsule& cap) const {
    MoverSettings s;
    s.radius = cap.radius;
    s.half_segment = glm::length(cap.b - cap.a) * 0.5f;
    s.step_offset = std::isfinite(step_offset) ? std::max(step_offset, 0.0f) : 0.0f;
    s.skin = std::isfinite(skin_width) ? std::max(skin_width, 0.0f) : 0.0f;
    s.cos_slope = std::cos(clamp(slope_limit, 0.0f, 180.0f) * kDeg2Rad);
    s.mask = collision_mask;
    return s;
}

CollisionFlags CharacterController::move(glm::vec3 motion) {
    if (!world_) {
        log("CharacterController on '", name(), "': move on an inactive controller ignored");
        return CollisionFlags::None;
    }
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        log("CharacterController on '", name(), "': move with a non-finite motion ignored");
        return CollisionFlags::None;
    }
    PhysicsWorld& world = *world_;
    world.sync_except(this);
    gather_own_colliders(world);
    const geom::Shape shape = make_world_shape();
    const auto& cap = std::get<geom::Capsule>(shape);
    const glm::vec3 centre = (cap.a + cap.b) * 0.5f;
    glm::vec3 end = centre + motion;
    flags_ = CollisionFlags::None;
    if (geom::is_valid(shape)) {
        CapsuleMover mover(world.mutable_shapes(), *this, settings_for(cap), world.scratch_ids_,
                           own_shapes_, skip_);
        const CapsuleMover::Result r = mover.move(centre, motion, grounded_);
        end = r.centre;
        flags_ = r.flags;
        grounded_ = r.grounded;
    } else {
        grounded_ = false;  // a degenerate capsule collides with nothing
    }
    const glm::vec3 delta = end - centre;
    transform().set_position(transform().position() + delta);
    refresh_own_colliders(world);
    const float dt = time().delta_time();
    velocity_ = dt > 0.0f ? delta / dt : glm::vec3(0.0f);
    return flags_;
}

// Filled in place: bots spawning and dying change the world's structure every few frames. Ids
// and owners change only with the structure.
void CharacterController::gather_own_colliders(PhysicsWorld& world) {
    if (own_version_ == world.structure_version_) return;
    own_version_ = world.structure_version_;
    game_object().get_components_in_children(own_colliders_, true);
    std::erase_if(own_colliders_, [&world](const Collider* c) { return c->world_ != &world; });
    own_shapes_.clear();
    for (const Collider* c : own_colliders_)
        if (c->owner_ == this) own_shapes_.push_back(c->shape_id_);
}

// Brings the colliders that moved with this one up to date at once, in the order movers move;
// the world's next sync then finds them current.
void CharacterController::refresh_own_colliders(PhysicsWorld& world) {
    for (Collider* c : own_colliders_)
        world.resync(*c);
    world.sync_deferred();
}

void CharacterController::forget_motion() {
    grounded_ = false;
    flags_ = CollisionFlags::None;
    velocity_ = glm::vec3(0.0f);
}

}  // namespace sp
