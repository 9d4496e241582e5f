#include "engine/physics/capsule_mover.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/physics/collider.h"

namespace sp {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kGap = 1e-3f;  // kept between the capsule and what it rests against
constexpr int kPushPasses = 4;
constexpr int kMaxChunks = 16;
// How far past its motion a move usually strays (pushes out of what it touches): the region
// whose shapes its queries test; anything beyond still walks the whole tree. Small, because
// in a crowd every neighbour inside the region costs each query of the move.
constexpr float kRegionSlack = 0.1f;

// True when a contact with normal n lies on a face of s (its slope is the surface's), false on
// a box edge or corner, whose normal only says where the capsule touches it.
bool on_face(const geom::Shape& s, glm::vec3 n) {
    const auto* box = std::get_if<geom::Box>(&s);
    if (!box) return true;  // spheres and capsules: the normal is the surface's
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis(0.0f);
        axis[i] = 1.0f;
        if (std::abs(glm::dot(n, box->rotation * axis)) > 0.9999f) return true;
    }
    return false;
}

}  // namespace

CapsuleMover::CapsuleMover(CollisionWorld& shapes, const Component& self,
                           const MoverSettings& settings, std::vector<ShapeId>& scratch,
                           std::span<const ShapeId> own, std::vector<ShapeId>& skip)
    : shapes_(shapes), self_(self), s_(settings), scratch_(scratch), own_(own), skip_(skip) {}

geom::Capsule CapsuleMover::capsule_at(glm::vec3 c) const {
    return {c - kUp * s_.half_segment, c + kUp * s_.half_segment, s_.radius};
}

bool CapsuleMover::own(ShapeId id) const {
    const auto* c = static_cast<const Collider*>(shapes_.user(id));
    return !c || c->owner_ == &self_;
}

void CapsuleMover::touch(glm::vec3 n, bool wall) {
    if (n.y > s_.cos_slope && !wall) {
        flags_ |= CollisionFlags::Below;
        grounded_ = true;
    } else if (n.y < -0.5f) {
        flags_ |= CollisionFlags::Above;
    } else {
        flags_ |= CollisionFlags::Sides;
    }
}

glm::vec3 CapsuleMover::push_out(glm::vec3 c, bool walls) {
    for (int pass = 0; pass < kPushPasses; ++pass) {
        shapes_.overlap(capsule_at(c), s_.mask, QueryTriggers::Ignore, scratch_);
        bool pushed = false;
        for (ShapeId id : scratch_) {
            if (own(id)) continue;
            const geom::Shape& shape = *shapes_.shape(id);
            const auto pen = geom::penetration(capsule_at(c), shape);
            if (!pen) continue;
            const glm::vec3 n = pen->normal;
            const float depth = pen->depth + kGap;
            const glm::vec3 flat(n.x, 0.0f, n.z);
            const float flat_len = glm::length(flat);
            // An edge above the step height blocks even where the capsule's round cap would
            // ride up it; a ramp face is climbed whatever the height.
            const float contact_y = c.y - s_.half_segment - s_.radius * n.y;
            const bool too_high = contact_y > step_top_ + kGap && !on_face(shape, n);
            const bool wall = walls && (n.y <= s_.cos_slope || too_high) && flat_len > 0.25f;
            touch(n, wall);
            // A wall pushes straight back, so it blocks instead of being climbed.
            c += wall ? flat * (depth / (flat_len * flat_len)) : n * depth;
            pushed = true;
        }
        if (!pushed) break;
    }
    return c;
}

glm::vec3 CapsuleMover::slide(glm::vec3 c, glm::vec3 motion, bool walls) {
    const float len = glm::length(motion);
    if (!(len > 1e-6f)) return c;
    // Chunks no longer than the radius cannot carry the centre past the middle of a wall.
    const float chunk = std::max(s_.radius * 0.5f, 0.01f);
    const int n = std::clamp(static_cast<int>(std::ceil(len / chunk)), 1, kMaxChunks);
    const glm::vec3 step = motion / static_cast<float>(n);
    for (int i = 0; i < n; ++i)
        c = push_out(c + step, walls);
    return c;
}

std::optional<QueryHit> CapsuleMover::sweep(glm::vec3 sphere, glm::vec3 dir, float distance) {
    // Own colliders never block: the known ones are skipped at once (the head above the
    // capsule would stop every rise), any other is passed through by casting again without it.
    skip_.assign(own_.begin(), own_.end());
    for (std::size_t extra = 0;; ++extra) {
        auto hit = shapes_.sphere_cast(sphere, s_.radius, dir, distance, s_.mask,
                                       QueryTriggers::Ignore, skip_);
        if (!hit || !own(hit->id)) return hit;
        if (extra == CapsuleMover::kMaxOwnHits) return std::nullopt;
        skip_.push_back(hit->id);
    }
}

glm::vec3 CapsuleMover::rise(glm::vec3 c, float distance, bool report) {
    const auto hit = sweep(c + kUp * s_.half_segment, kUp, distance);
    if (!hit) return c + kUp * distance;
    if (report) touch(hit->normal, false);
    return c + kUp * std::max(0.0f, hit->distance - kGap);
}

CapsuleMover::Descent CapsuleMover::descend(glm::vec3 c, float distance, bool stepping,
                                            float start_feet) {
    const float probe = std::max(s_.skin, 0.0f);
    const auto hit = sweep(c - kUp * s_.half_segment, -kUp, distance + probe);
    if (!hit) return {c - kUp * distance};
    // Resting exactly on the surface backs off to the gap, so every landing ends alike.
    const float travel = std::min(distance, hit->distance - kGap);
    c.y -= travel;
    const glm::vec3 n = hit->normal;
    const bool walkable = n.y > s_.cos_slope;
    if (hit->distance > distance) {  // only within the skin below the feet
        if (walkable) touch(n, false);
        return {c};
    }
    // A lifted move lands on walkable faces, and on edges no higher than the step whatever
    // the slope of the contact; anything else means there was no step to take.
    const bool face = on_face(*shapes_.shape(hit->id), n);
    const bool ledge =
        stepping && !face && n.y > 0.0f && hit->point.y <= start_feet + s_.step_offset + kGap;
    if ((walkable && (face || !stepping)) || ledge) {
        flags_ |= CollisionFlags::Below;
        grounded_ = true;
        return {c};
    }
    if (stepping) return {c, true};
    flags_ |= CollisionFlags::Sides;
    const glm::vec3 rest(0.0f, travel - distance, 0.0f);
    return {slide(c, rest - n * glm::dot(rest, n), false)};
}

glm::vec3 CapsuleMover::walk(glm::vec3 c, glm::vec3 horizontal, float vertical, float lift,
                             bool& failed) {
    const float start_feet = c.y - s_.half_segment - s_.radius;
    step_top_ = start_feet + s_.step_offset;
    float lifted = 0.0f;
    if (vertical > 0.0f) {
        c = rise(c, vertical, true);
    } else if (lift > 0.0f) {
        const glm::vec3 up = rise(c, lift, false);
        lifted = up.y - c.y;
        c = up;
    }
    c = slide(c, horizontal, true);
    const float down = lifted + std::max(-vertical, 0.0f);
    failed = false;
    if (down > 0.0f) {
        const Descent d = descend(c, down, lifted > 0.0f, start_feet);
        failed = d.failed_step;
        c = d.centre;
    }
    return c;
}

CapsuleMover::Result CapsuleMover::move(glm::vec3 centre, glm::vec3 motion, bool was_grounded) {
    // Sideways it reaches as far as the motion goes; up and down also by the step it may
    // climb or come down and the skin it probes below.
    const glm::vec3 m = glm::abs(motion);
    const float up_down = m.y + s_.step_offset + s_.skin;
    const glm::vec3 half =
        glm::vec3(s_.radius + m.x, s_.half_segment + s_.radius + up_down, s_.radius + m.z) +
        kRegionSlack;
    shapes_.begin_region({centre - half, centre + half}, s_.mask, QueryTriggers::Ignore, own_);
    const Result r = move_near(centre, motion, was_grounded);
    shapes_.end_region();
    return r;
}

CapsuleMover::Result CapsuleMover::move_near(glm::vec3 centre, glm::vec3 motion,
                                             bool was_grounded) {
    flags_ = CollisionFlags::None;
    grounded_ = false;
    const glm::vec3 start = push_out(centre, false);
    const CollisionFlags start_flags = flags_;
    const bool start_grounded = grounded_;
    const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    const bool walking = glm::dot(horizontal, horizontal) > 1e-12f;
    const float lift = was_grounded && walking && motion.y <= 0.0f && s_.step_offset > 0.0f
                           ? s_.step_offset
                           : 0.0f;
    bool failed = false;
    glm::vec3 end = walk(start, horizontal, motion.y, lift, failed);
    if (failed) {  // the lifted path ended on something too steep: walk as if there were no step
        flags_ = start_flags;
        grounded_ = start_grounded;
        end = walk(start, horizontal, motion.y, 0.0f, failed);
    }
    end = push_out(end, false);
    return {end, flags_, grounded_};
}

}  // namespace sp
