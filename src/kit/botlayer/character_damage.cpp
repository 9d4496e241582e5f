#include "kit/botlayer/character_damage.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/util/log.h"
#include "kit/botlayer/bot_brain.h"

namespace sp::botlayer {

void CharacterDamage::apply_damage(const Hit& hit) {
    if (dead_) return;
    if (!std::isfinite(hit.amount)) {
        log("CharacterDamage '", name(), "': ignored non-finite damage");
        return;
    }
    if (!hit_before_) built_hit_points_ = hit_points;
    hit_before_ = true;
    last_from_player_ = hit.from_player;
    hit_points -= hit.amount;
    if (hit_points <= 0) die(hit);
}

bool CharacterDamage::on_message(const Message& message) {
    if (!message.is("Damage")) return false;
    if (message.taken) return true;  // a hit zone on the way counted it already
    // The player's guns and explosions send this message: it counts as the player's hit.
    apply_damage(Hit{.amount = message.as_float(), .from_player = true});
    return true;
}

void CharacterDamage::die(const Hit& hit) {
    dead_ = true;
    hit_points = 0;
    const bool headshot = hit.head && !(blast_active && blast_active());
    death_ = DeathInfo{hit.from_player, hit.blast,     headshot,
                       hit.source,      hit.direction, transform().position()};
    if (headshot && on_headshot_kill) on_headshot_kill();
    // By index over the hooks there were: a hook may add hooks (the list may move) or destroy
    // things.
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        const DeathHook hook = hooks_[i];
        if (hook) hook(*this, death_);
    }
    begin_fall();
}

void CharacterDamage::begin_fall() {
    if (auto* brain = get_component<BotBrain>()) brain->set_enabled(false);
    if (auto* mover = get_component<CharacterController>()) mover->set_enabled(false);
    upright_ = transform().rotation();
    glm::vec3 dir = death_.attack_dir;
    dir.y = 0;
    // Tip over away from the shot, or backwards when the direction is unknown.
    glm::vec3 away = glm::length(dir) > 1e-4f ? glm::normalize(dir) : -transform().forward();
    away.y = 0;
    if (glm::length(away) < 1e-4f) away = glm::vec3(0, 0, -1);
    fall_axis_ = glm::normalize(glm::cross(glm::vec3(0, 1, 0), glm::normalize(away)));
    fall_elapsed_ = 0.0f;
    if (on_removed)
        invoke("remove", remove_delay, [this] { on_removed(); });
    else
        scene().destroy(game_object(), remove_delay);
}

void CharacterDamage::revive() {
    if (hit_before_) hit_points = built_hit_points_;
    dead_ = false;
    last_from_player_ = false;
    death_ = DeathInfo{};
    fall_elapsed_ = -1.0f;
    upright_ = glm::quat(1, 0, 0, 0);
    fall_axis_ = glm::vec3(1, 0, 0);
}

void CharacterDamage::update() {
    if (fall_elapsed_ < 0 || fall_elapsed_ >= fall_time) return;
    fall_elapsed_ += time().delta_time();
    float t = fall_time > 0 ? std::min(fall_elapsed_ / fall_time, 1.0f) : 1.0f;
    float eased = t * t;  // accelerates like a falling body
    transform().set_rotation(glm::angleAxis(glm::radians(90.0f * eased), fall_axis_) * upright_);
}

}  // namespace sp::botlayer
