#pragma once
// A bot's health. Damage arrives through apply_damage (the bots' guns, hit zones) or the
// "Damage" message (float; the player's guns and explosions, counted as from the player).
// At 0 hit points the bot dies once: the death hooks run (in the order added), the brain and
// the mover switch off, the body tips over during `fall_time` and the object is removed
// `remove_delay` seconds after death (handed to `on_removed` instead when that is set, for a
// bot that is lent out again).
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "kit/botlayer/hit.h"

namespace sp::botlayer {

class CharacterDamage;

// What the killing hit was.
struct DeathInfo {
    bool from_player = false;  // the player (guns or explosions) fired the killing hit
    bool explosion = false;
    bool headshot = false;  // a head zone took the killing hit while no blast was active
    Ref<GameObject> attacker;
    glm::vec3 attack_dir{0.0f};
    glm::vec3 position{0.0f};  // the body's position at death
};

using DeathHook = std::function<void(CharacterDamage&, const DeathInfo&)>;

class CharacterDamage : public Component {
  public:
    float hit_points = 100.0f;
    float fall_time = 1.0f;
    float remove_delay = 4.0f;
    // Called for a headshot kill (a head zone's killing hit) unless blast_active says yes.
    std::function<void()> on_headshot_kill;
    std::function<bool()> blast_active;
    // Called `remove_delay` after death in place of destroying the object.
    std::function<void()> on_removed;

    bool dead() const { return dead_; }
    const DeathInfo& death() const { return death_; }
    // Whether the most recent hit (killing or not) came from the player.
    bool last_hit_from_player() const { return last_from_player_; }

    // The generic "on death" signal: name tags, the match director's reports.
    void add_death_hook(DeathHook hook) { hooks_.push_back(std::move(hook)); }

    void apply_damage(const Hit& hit);
    // Back to the state it was built in: alive at the hit points it had before its first hit,
    // no death recorded, not falling.
    void revive();

  protected:
    bool on_message(const Message& message) override;
    void update() override;

  private:
    void die(const Hit& hit);
    void begin_fall();

    bool dead_ = false;
    bool last_from_player_ = false;
    bool hit_before_ = false;
    float built_hit_points_ = 0.0f;
    DeathInfo death_;
    std::vector<DeathHook> hooks_;
    float fall_elapsed_ = -1.0f;  // < 0: not falling
    glm::quat upright_{1, 0, 0, 0};
    glm::vec3 fall_axis_{1, 0, 0};
};

}  // namespace sp::botlayer
