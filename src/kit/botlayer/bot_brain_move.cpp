// Movement over the navigation mesh: patrol, chase, strafe while firing, search.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/navigation_mesh.h"
#include "kit/botlayer/squad_captain.h"

namespace sp::botlayer {

namespace {
constexpr float kCornerReach = 0.35f;  // metres (horizontal) at which a path corner counts
constexpr float kGoalReach = 0.6f;
// Where the mesh under a goal is looked for: a little around it and far down.
constexpr glm::vec3 kBelowSearch{2.0f, 40.0f, 2.0f};

float flat_distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

void BotBrain::plan_to(glm::vec3 goal) {
    if (replan_timer_ > 0) return;
    replan_timer_ = replan_interval;
    goal_ = goal;
    has_goal_ = true;
    NavigationMesh& nav = scene().system<NavigationMesh>();
    const glm::vec3 here = transform().position();
    // The last plan waits in the spare buffer; the two trade places, so replanning does not
    // allocate once both have grown.
    std::swap(path_, spare_path_);
    const std::size_t previous_corner = corner_;
    corner_ = 0;
    if (nav.find_path(here, goal, path_)) return;
    // A target high in the air (a paratrooper coming down) is chased to the mesh below it.
    if (auto below = nav.nearest_point(goal, kBelowSearch);
        below && nav.find_path(here, *below, path_))
        return;
    // No way there now: keep going the way the last plan went.
    std::swap(path_, spare_path_);
    corner_ = previous_corner;
}

void BotBrain::pick_patrol_goal() {
    if (replan_timer_ > 0) return;
    replan_timer_ = replan_interval;
    NavigationMesh& nav = scene().system<NavigationMesh>();
    auto p = nav.random_point(transform().position(), patrol_radius, rng());
    has_goal_ = p.has_value();
    path_.clear();
    corner_ = 0;
    if (!p) return;
    goal_ = *p;
    nav.find_path(transform().position(), goal_, path_);
}

// A heading bent away from bots too close, never faster than the heading's full speed.
glm::vec3 BotBrain::with_room(glm::vec3 heading) const {
    const glm::vec3 v = heading + crowd_;
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

glm::vec3 BotBrain::steer() {
    glm::vec3 here = transform().position();
    while (corner_ < path_.size() && flat_distance(here, path_[corner_]) < kCornerReach)
        ++corner_;
    if (corner_ >= path_.size()) return glm::vec3(0.0f);
    glm::vec3 d = path_[corner_] - here;
    d.y = 0;
    float len = glm::length(d);
    return len > 1e-4f ? d / len : glm::vec3(0.0f);
}

void BotBrain::move(glm::vec3 horizontal, float dt) {
    CharacterController* mover = mover_.get();
    if (!mover || !mover->is_active_and_enabled()) {
        transform().set_position(transform().position() + horizontal * dt);
        return;
    }
    vertical_speed_ = mover->is_grounded() ? -1.0f : vertical_speed_ - gravity * dt;
    mover->move((horizontal + glm::vec3(0, vertical_speed_, 0)) * dt);
}

void BotBrain::face(glm::vec3 point, float dt) {
    glm::vec3 d = point - transform().position();
    if (glm::length(glm::vec2(d.x, d.z)) < 1e-3f) return;
    float want = glm::degrees(std::atan2(d.x, d.z));
    glm::vec3 f = transform().forward();
    float have = glm::degrees(std::atan2(f.x, f.z));
    float delta = std::remainder(want - have, 360.0f);
    float step = std::clamp(delta, -turn_speed * dt, turn_speed * dt);
    transform().set_rotation(glm::angleAxis(glm::radians(have + step), glm::vec3(0, 1, 0)));
}

void BotBrain::think_move() {
    float dt = time().delta_time();
    glm::vec3 here = transform().position();
    glm::vec3 velocity(0.0f);
    if (visible_ && target) {
        face(last_seen_position, dt);
        if (glm::distance(here, last_seen_position) > fire_range * 0.9f) {
            state_ = BotState::Chase;
            plan_to(last_seen_position);
            velocity = with_room(steer()) * move_speed;
        } else {
            state_ = BotState::Engage;
            strafe_timer_ -= dt;
            if (strafe_timer_ <= 0) {
                strafe_timer_ = rng().range(0.8f, 2.0f);
                strafe_dir_ = rng().value() < 0.5f ? -1.0f : 1.0f;
            }
            glm::vec3 side = transform().right() * strafe_dir_;
            side.y = 0;
            // Never strafe into a bot close by: turn the other way, and drift clear of it.
            if (glm::dot(side, crowd_) < 0.0f) {
                strafe_dir_ = -strafe_dir_;
                side = -side;
            }
            side = with_room(side);
            // Strafe only along the mesh, so a bot never slides off a ledge.
            auto on_mesh = scene().system<NavigationMesh>().nearest_point(
                here + side * 0.6f, glm::vec3(0.1f, 1.0f, 0.1f));
            if (on_mesh) velocity = side * strafe_speed;
        }
    } else if (target && search_timer_ > 0) {
        state_ = BotState::Search;
        search_timer_ -= dt;
        plan_to(last_seen_position);
        velocity = with_room(steer()) * move_speed;
        if (search_timer_ <= 0) target = {};
    } else {
        state_ = BotState::Patrol;
        target = {};
        SquadCaptain* lead = captain.get();
        if (lead && &lead->game_object() != &game_object() && lead->is_active_and_enabled()) {
            glm::vec3 slot = lead->slot_for(*this);
            if (flat_distance(here, slot) > kGoalReach) plan_to(slot);
        } else if (!has_goal_ || flat_distance(here, goal_) < kGoalReach ||
                   corner_ >= path_.size()) {
            pick_patrol_goal();
        }
        velocity = with_room(steer()) * move_speed;
    }
    if (state_ != BotState::Engage && state_ != BotState::Chase && glm::length(velocity) > 0)
        face(here + velocity, dt);
    move(velocity, dt);
}

}  // namespace sp::botlayer
