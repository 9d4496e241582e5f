/*
 * Runs a bot's frame: at intervals it looks for a target, then it moves and turns, then it decides
 * whether to shoot. Looking leaves its result in the visible flag, the target and the last seen
 * position, which moving and shooting read. While enabled, the bot is listed in the scene's
 * registry, where other bots find it.
 */
#include "kit/botlayer/bot_brain.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "kit/botlayer/bot_registry.h"
#include "kit/botlayer/navigation_mesh.h"

namespace sp::botlayer {

// Room for the longest plan and a crowd's sightings when the bot is built (a pooled copy
// wakes mid-match), so its first plans and looks allocate nothing.
BotBrain::BotBrain() {
    path_.reserve(NavigationMesh::kMaxCorners);
    spare_path_.reserve(NavigationMesh::kMaxCorners);
    sightings_.reserve(kSightingRoom);
}

void BotBrain::awake() {
    mover_ = Ref<CharacterController>(get_component<CharacterController>());
    if (!animator)
        animator = Ref<Animator>(game_object().get_component_in_children<Animator>(true));
    find_player();
    last_seen_position = transform().position();
}

void BotBrain::on_enable() {
    if (!registered_) {
        slot_ = scene().system<BotRegistry>().join(*this);
        registered_ = true;
    }
    // Staggered so that bots spawned together do not all look and plan in the same frame.
    sight_timer_ = sight_interval * static_cast<float>(slot_ % 10) / 10.0f;
    // With the default intervals, slot 7 first looks after about 0.07 s and may first plan after
    // about 0.2 s.
    replan_timer_ = replan_interval * static_cast<float>(slot_ % 5) / 5.0f;
}

void BotBrain::on_disable() {
    if (registered_) scene().system<BotRegistry>().leave(*this);
    registered_ = false;
    visible_ = false;
}

void BotBrain::on_destroy() {
    if (registered_) scene().system<BotRegistry>().leave(*this);
    registered_ = false;
}

void BotBrain::reset() {
    target = {};
    target_bot_ = {};
    last_seen_position = transform().position();
    fire_timer_ = search_timer_ = strafe_timer_ = 0;
    strafe_dir_ = 1;
    vertical_speed_ = 0;
    visible_ = has_goal_ = false;
    state_ = BotState::Patrol;
    goal_ = glm::vec3(0.0f);
    path_.clear();  // the buffers keep their room
    spare_path_.clear();
    corner_ = 0;
    hits_.clear();
    sightings_.clear();
    crowd_ = glm::vec3(0.0f);
    sweep_ = 0;
}

BotBrain* BotBrain::targeted_bot() const {
    // Movement clears `target` alone when a search ends, so `target_bot_` can be out of date and
    // counts only while `target` is set.
    return target ? target_bot_.get() : nullptr;
}

glm::vec3 BotBrain::chest_point() const {
    return transform().position() + glm::vec3(0, chest_height, 0);
}

glm::vec3 BotBrain::eye_point() const {
    return transform().position() + glm::vec3(0, eye_height, 0);
}

void BotBrain::update() {
    float dt = time().delta_time();
    if (!(dt > 0)) return;
    sight_timer_ -= dt;
    if (sight_timer_ <= 0) {
        // Carries the overshoot over: at -0.02 with a 0.1 s interval the next look is due in 0.08
        // s. After a very long frame it stops at 0, so missed looks do not pile up.
        sight_timer_ = std::max(sight_timer_ + sight_interval, 0.0f);
        sense();
    }
    replan_timer_ -= dt;
    fire_timer_ -= dt;
    // Moving comes first because it turns the bot, and the firing angle is measured from the new
    // facing.
    think_move();
    try_fire();
}

void BotBrain::try_fire() {
    if (!visible_ || !target || fire_timer_ > 0) return;
    glm::vec3 to = last_seen_position - transform().position();
    if (glm::length(to) > fire_range) return;
    glm::vec3 flat(to.x, 0, to.z);
    glm::vec3 fwd = transform().forward();
    fwd.y = 0;
    float lf = glm::length(flat), lw = glm::length(fwd);
    // A target straight above or below has no flat direction, so the angle test is skipped.
    if (lf > 1e-4f && lw > 1e-4f) {
        float c = std::clamp(glm::dot(flat / lf, fwd / lw), -1.0f, 1.0f);
        if (glm::degrees(std::acos(c)) > fire_angle) return;
    }
    fire_timer_ = fire_interval;
    if (fire) fire();
}

}  // namespace sp::botlayer
