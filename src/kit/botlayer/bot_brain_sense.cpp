// Target choice and line of sight.
#include <algorithm>
#include <array>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/bot_registry.h"

namespace sp::botlayer {

namespace {

bool belongs_to(const Collider& c, const GameObject& owner) {
    const Transform& t = c.transform();
    return &t == &owner.transform() || t.is_child_of(owner.transform());
}

struct Candidate {
    float distance;
    GameObject* owner;
    glm::vec3 point;
    BotBrain* brain;  // null for the player
};

}  // namespace

void BotBrain::find_player() {
    if (player) return;
    if (GameObject* p = scene().find_with_tag("Player")) player = Ref<GameObject>(p);
}

bool BotBrain::can_see(glm::vec3 point, const GameObject* owner) {
    glm::vec3 eye = eye_point();
    glm::vec3 dir = point - eye;
    float dist = glm::length(dir);
    if (!(dist > 1e-4f)) return true;
    scene().system<PhysicsWorld>().raycast_all(eye, dir, hits_, dist, sight_mask,
                                               QueryTriggers::Ignore);
    for (const RaycastHit& hit : hits_) {
        if (!hit.collider || belongs_to(*hit.collider, game_object())) continue;
        return owner && belongs_to(*hit.collider, *owner);
    }
    return true;
}

void BotBrain::sense() {
    find_player();
    glm::vec3 here = transform().position();
    // Nearest first, so that usually one ray settles it.
    std::vector<Candidate> candidates;
    if (team != 0 && player && player->active_in_hierarchy()) {
        GameObject* aim = player_position ? player_position.get() : player.get();
        glm::vec3 p = aim->transform().position();
        candidates.push_back({glm::distance(here, p), player.get(), p, nullptr});
    }
    for (BotBrain* other : scene().system<BotRegistry>().brains()) {
        if (other == this || other->team == team || !other->is_active_and_enabled()) continue;
        glm::vec3 p = other->chest_point();
        candidates.push_back({glm::distance(here, p), &other->game_object(), p, other});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (const Candidate& c : candidates) {
        if (c.distance > sight_range) break;
        glm::vec3 look = c.brain ? c.point : c.point + glm::vec3(0, target_eye_height, 0);
        if (!can_see(look, c.owner)) continue;
        visible_ = true;
        last_seen_position = c.point;
        search_timer_ = search_time;
        if (c.brain) {
            target = Ref<GameObject>(c.owner);
            target_bot_ = Ref<BotBrain>(c.brain);
        } else {
            target = player_position ? player_position : player;
            target_bot_ = {};
        }
        return;
    }
    visible_ = false;
}

}  // namespace sp::botlayer
