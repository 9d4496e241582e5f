#pragma once
// The bot brain: picks the nearest visible member of the other team (the player, tagged
// "Player", for team 1; bots of the other team for both), walks the navigation mesh with the
// bot's CharacterController (patrol between random reachable points, close in to firing range,
// strafe while firing), turns to face the target and calls `fire` when it decides to shoot.
// It keeps `personal_space` from other bots: it drifts away from any closer one and never strafes
// towards it, so a crowd spreads out instead of pressing together.
//
// The firing component (NPCAttack) reads: target, player_position, targeted_bot(),
// last_seen_position, eye_height, target_eye_height, sight_mask, animator, player.
// Periodic work is staggered per bot: sight checks every `sight_interval`, path replanning at
// most every `replan_interval`. A sight check casts at most `kSightRaysPerLook` rays: the
// nearest candidates, the current target and a window that turns through the rest, so a crowd
// costs the same per bot as a small fight. Randomness comes from the engine's seeded rng().
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"

namespace sp {
class CharacterController;
}

namespace sp::botlayer {

class SquadCaptain;

inline constexpr std::uint32_t kBotSightMask = layer_bit(kDefaultLayer) | layer_bit(kNpcsLayer) |
                                               layer_bit(kPlayerLayer) |
                                               layer_bit(kPlayerBodyLayer);

enum class BotState : std::uint8_t { Patrol, Chase, Engage, Search };

// Line-of-sight rays per sight check; of them, the nearest candidates always looked at.
inline constexpr std::size_t kSightRaysPerLook = 4;
inline constexpr std::size_t kSightNearestLooks = 2;
// Sightings a bot keeps room for from the start: a crowded benchmark's worth of bots.
inline constexpr std::size_t kSightingRoom = 64;

class BotBrain : public Component {
  public:
    BotBrain();

    // ---- Configured ----
    int team = 1;                    // 0 = the player's team, 1 = the enemy team
    float eye_height = 1.6f;         // ray origin above the bot's position
    float target_eye_height = 1.5f;  // lift over the player's position object when aiming
    float chest_height = 1.1f;       // where other bots aim at this bot, above its position
    std::uint32_t sight_mask = kBotSightMask;
    float sight_range = 60.0f;
    float fire_range = 15.0f;
    float fire_angle = 10.0f;     // degrees off the facing at which the bot still fires
    float fire_interval = 0.3f;   // seconds between fire-hook calls
    float move_speed = 3.5f;      // m/s
    float strafe_speed = 1.5f;    // m/s sideways while firing
    float turn_speed = 360.0f;    // degrees per second
    float gravity = 20.0f;        // m/s^2 while not grounded
    float patrol_radius = 15.0f;  // how far random patrol points lie
    float sight_interval = 0.1f;
    float replan_interval = 0.5f;
    float search_time = 4.0f;         // seconds spent at the last seen position before patrolling
    float personal_space = 1.5f;      // flat metres a bot keeps from other bots
    Ref<GameObject> player;           // the player object; found by tag "Player" when empty
    Ref<GameObject> player_position;  // the point aimed at on the player; the player when empty
    Ref<Animator> animator;           // has the trigger "Reload"; found in children when empty
    // Called when the brain decides to shoot; the firing component installs itself here.
    std::function<void()> fire;

    // ---- State (read by the firing component and the game) ----
    Ref<GameObject> target;  // player_position, or the targeted bot's object
    glm::vec3 last_seen_position{0.0f};
    bool target_visible() const { return visible_; }
    BotState state() const { return state_; }
    // The brain of the targeted bot, or null when the target is the player or nobody.
    BotBrain* targeted_bot() const;
    Ref<SquadCaptain> captain;  // set by a SquadCaptain for its followers

    // Point other bots look and aim at.
    glm::vec3 chest_point() const;
    glm::vec3 eye_point() const;
    // Line of sight from the eyes to `point`, ignoring this bot's own colliders; true when
    // nothing on sight_mask is in the way, or the first thing hit belongs to `owner`.
    bool can_see(glm::vec3 point, const GameObject* owner);
    // Back to the state a freshly built brain wakes with, standing where the bot stands now:
    // no target, patrolling, no path, timers at rest (a bot lent out again). The configured
    // fields, the player references and the fire hook stay.
    void reset();
    // The current path's corners (for tests and debugging).
    const std::vector<glm::vec3>& path() const { return path_; }

  protected:
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void update() override;

  private:
    // Targeting (bot_brain_sense.cpp).
    struct Sighting {
        float distance;
        GameObject* owner;
        glm::vec3 point;
        BotBrain* brain;  // null for the player
    };
    void sense();
    std::size_t gather_sightings();
    void keep_apart(glm::vec3 here, glm::vec3 other);
    std::size_t pick_looks(std::size_t in_range, std::array<std::size_t, kSightRaysPerLook>& out);
    bool take_if_seen(const Sighting& s);
    void find_player();
    // Movement (bot_brain_move.cpp).
    void think_move();
    void plan_to(glm::vec3 goal);
    glm::vec3 steer();
    glm::vec3 with_room(glm::vec3 heading) const;
    void move(glm::vec3 horizontal, float dt);
    void face(glm::vec3 point, float dt);
    void pick_patrol_goal();
    void try_fire();

    bool registered_ = false;
    std::uint32_t slot_ = 0;
    float sight_timer_ = 0;
    float replan_timer_ = 0;
    float fire_timer_ = 0;
    float search_timer_ = 0;
    float strafe_timer_ = 0;
    float strafe_dir_ = 1;
    float vertical_speed_ = 0;
    glm::vec3 crowd_{0.0f};  // away from bots closer than personal_space, as of the last look
    bool visible_ = false;
    bool has_goal_ = false;
    BotState state_ = BotState::Patrol;
    glm::vec3 goal_{0.0f};
    std::vector<glm::vec3> path_;
    std::vector<glm::vec3> spare_path_;  // the plan before the last replan, for its buffer
    std::size_t corner_ = 0;
    Ref<BotBrain> target_bot_;
    Ref<CharacterController> mover_;
    std::vector<RaycastHit> hits_;
    std::vector<Sighting> sightings_;  // reused by every sight check
    std::size_t sweep_ = 0;            // where the turning window of the next check starts
};

}  // namespace sp::botlayer
