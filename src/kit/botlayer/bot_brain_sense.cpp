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
    PhysicsWorld& physics = scene().system<PhysicsWorld>();
    // The nearest hit settles it unless it is one of this bot's own colliders; only then are
    // all the hits on the line needed. The nearest-hit query stops at the first wall.
    const auto first = physics.raycast(eye, dir, dist, sight_mask, QueryTriggers::Ignore);
    if (!first) return true;
    if (first->collider && !belongs_to(*first->collider, game_object()))
        return owner && belongs_to(*first->collider, *owner);
    physics.raycast_all(eye, dir, hits_, dist, sight_mask, QueryTriggers::Ignore);
    for (const RaycastHit& hit : hits_) {
        if (!hit.collider || belongs_to(*hit.collider, game_object())) continue;
        return owner && belongs_to(*hit.collider, *owner);
    }
    return true;
}

// Adds a push away from a bot standing closer than personal_space, stronger the closer.
void BotBrain::keep_apart(glm::vec3 here, glm::vec3 other) {
    const glm::vec2 away(here.x - other.x, here.z - other.z);
    const float d = glm::length(away);
    if (!(d < personal_space) || d < 1e-4f) return;
    const glm::vec2 push = away / d * (1.0f - d / personal_space);
    crowd_ += glm::vec3(push.x, 0.0f, push.y);
}

// Fills sightings_ nearest first, and crowd_ from every bot close by; returns how many
// sightings lie within sight_range.
std::size_t BotBrain::gather_sightings() {
    glm::vec3 here = transform().position();
    sightings_.clear();
    if (team != 0 && player && player->active_in_hierarchy()) {
        GameObject* aim = player_position ? player_position.get() : player.get();
        glm::vec3 p = aim->transform().position();
        sightings_.push_back({glm::distance(here, p), player.get(), p, nullptr});
    }
    crowd_ = glm::vec3(0.0f);
    for (BotBrain* other : scene().system<BotRegistry>().brains()) {
        if (other == this || !other->is_active_and_enabled()) continue;
        const glm::vec3 at = other->transform().position();
        keep_apart(here, at);
        if (other->team == team) continue;
        const glm::vec3 p = at + glm::vec3(0, other->chest_height, 0);  // its chest_point()
        sightings_.push_back({glm::distance(here, p), &other->game_object(), p, other});
    }
    std::sort(sightings_.begin(), sightings_.end(),
              [](const Sighting& a, const Sighting& b) { return a.distance < b.distance; });
    std::size_t in_range = 0;
    while (in_range < sightings_.size() && !(sightings_[in_range].distance > sight_range))
        ++in_range;
    return in_range;
}

// Which of the first `in_range` sightings this check looks at, ascending: all of them when
// they fit the ray budget, else the nearest few, the current target and the next ones of the
// turning window over the rest.
std::size_t BotBrain::pick_looks(std::size_t in_range,
                                 std::array<std::size_t, kSightRaysPerLook>& out) {
    std::size_t count = 0;
    if (in_range <= kSightRaysPerLook) {
        for (; count < in_range; ++count)
            out[count] = count;
        return count;
    }
    for (; count < kSightNearestLooks; ++count)
        out[count] = count;
    // Kept in view while it stays visible, whatever the window does.
    const GameObject* current =
        target ? (target_bot_ ? &target_bot_->game_object() : player.get()) : nullptr;
    std::size_t held = in_range;
    for (std::size_t i = kSightNearestLooks; current && i < in_range; ++i)
        if (sightings_[i].owner == current) {
            held = i;
            out[count++] = i;
            break;
        }
    const std::size_t rest = in_range - kSightNearestLooks;
    for (std::size_t step = 0; step < rest && count < kSightRaysPerLook; ++step) {
        const std::size_t i = kSightNearestLooks + (sweep_ + step) % rest;
        if (i == held) continue;
        out[count++] = i;
        sweep_ = (sweep_ + step + 1) % rest;
    }
    std::sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

bool BotBrain::take_if_seen(const Sighting& s) {
    glm::vec3 look = s.brain ? s.point : s.point + glm::vec3(0, target_eye_height, 0);
    if (!can_see(look, s.owner)) return false;
    visible_ = true;
    last_seen_position = s.point;
    search_timer_ = search_time;
    if (s.brain) {
        target = Ref<GameObject>(s.owner);
        target_bot_ = Ref<BotBrain>(s.brain);
    } else {
        target = player_position ? player_position : player;
        target_bot_ = {};
    }
    return true;
}

void BotBrain::sense() {
    find_player();
    std::array<std::size_t, kSightRaysPerLook> looks{};
    const std::size_t count = pick_looks(gather_sightings(), looks);
    // Nearest first, so that usually one ray settles it.
    for (std::size_t i = 0; i < count; ++i)
        if (take_if_seen(sightings_[looks[i]])) return;
    visible_ = false;
}

}  // namespace sp::botlayer
