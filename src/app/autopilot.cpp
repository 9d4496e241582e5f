#include "app/autopilot.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/util/mathf.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/bot_registry.h"
#include "kit/botlayer/character_damage.h"
#include "match/GameManager.h"
#include "player/playercontroller.h"
#include "player/playerrotate.h"
#include "store/keys.h"

namespace sp::app {

namespace {
constexpr float kEyeHeight = 1.6f;
constexpr float kFireCone = 4.0f;      // degrees of yaw error that still pull the trigger
constexpr float kMaxTurnStep = 12.0f;  // degrees of yaw asked for per frame
constexpr float kNearDistance = 7.0f;
constexpr float kFarDistance = 16.0f;
constexpr float kLowHealth = 450.0f;  // hit points (shown as 45)
constexpr int kPickInterval = 6;      // frames between target choices

bool alive(const GameObject& bot) {
    auto* health = bot.get_component<botlayer::CharacterDamage>();
    return !health || !health->dead();
}

float yaw_of(glm::vec3 direction) {
    return std::atan2(direction.x, direction.z) * kRad2Deg;
}

// Taps a button that is on screen and can be used; false when there is none.
bool tap_button(std::string_view name) {
    GameObject* object = find(name);
    auto* button = object ? object->get_component<Button>() : nullptr;
    return button && button->click();
}

// Answers the panels that stop the match: the auto-fire suggestion, the medkit offer and, once
// the match is decided, the prize claim and then the way out: the next level after a win when
// asked for, else home.
bool answer_panels(const GameManager& gm, bool next) {
    auto shown = [](const Ref<GameObject>& panel) { return panel && panel->active_in_hierarchy(); };
    if (shown(gm.autoshootPanel) && tap_button("OkButton")) return true;
    if (shown(gm.medKitPanel) && tap_button("CloseButton")) return true;
    if (!gm.gamestopped && !gm.loosed) return false;
    if (tap_button("ClaimButton")) return true;
    if (next && tap_button("NextButton")) return true;
    tap_button("HomeButton");
    return true;
}
}  // namespace

Autopilot::Autopilot(Engine& engine) {
    auto backend = std::make_unique<ScriptedInput>();
    input_ = backend.get();
    engine.input().set_backend(std::move(backend));
}

GameObject* Autopilot::pick_target(const GameObject& player, glm::vec3 eye) const {
    GameObject* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    const uint32_t world = 1u << kDefaultLayer;
    for (botlayer::BotBrain* brain : active_scene().system<botlayer::BotRegistry>().brains()) {
        GameObject* bot = &brain->game_object();
        if (brain->team == 0 || !alive(*bot)) continue;
        const glm::vec3 chest = bot->transform().position() + glm::vec3(0, 1.3f, 0);
        const float d = glm::distance(chest, player.transform().position());
        if (d >= best_distance) continue;
        if (Physics::linecast(eye, chest, world, QueryTriggers::Ignore)) continue;  // behind cover
        best = bot;
        best_distance = d;
    }
    return best;
}

void Autopilot::aim_and_fire(GameObject& player, glm::vec3 eye, GameObject& target) {
    auto* rotate = player.get_component<playerrotate>();
    const float sensitivity = prefs().get_float(keys::Sensitivity) * 10.0f;
    const glm::vec3 to = target.transform().position() - player.transform().position();
    const float error = delta_angle(yaw_of(player.transform().forward()), yaw_of(to));
    if (rotate && sensitivity > 0.0f) {
        // Steer the yaw the body is turning towards, not the lagging body itself.
        const float base = quat_to_euler(rotate->originalRotation).y;
        const float wanted = delta_angle(base + rotate->rotationX, yaw_of(to));
        input_->set_axis("Mouse X", clamp(wanted, -kMaxTurnStep, kMaxTurnStep) / sensitivity);
    }
    if (std::abs(error) < kFireCone)
        input_->hold("Fire1");
    else
        input_->release("Fire1");
    move(glm::length(glm::vec2(to.x, to.z)));

    // A grenade when the target has company.
    int near_target = 0;
    for (botlayer::BotBrain* brain : active_scene().system<botlayer::BotRegistry>().brains())
        if (GameObject* bot = &brain->game_object();
            brain->team != 0 && alive(*bot) &&
            glm::distance(bot->transform().position(), target.transform().position()) < 6.0f)
            ++near_target;
    const float now = time().time();
    if (near_target >= 2 && std::abs(error) < kFireCone && now >= next_grenade_ &&
        glm::distance(eye, target.transform().position()) < 25.0f) {
        input_->tap("ThrowGrenade");
        next_grenade_ = now + 6.0f;
    }
}

void Autopilot::move(float distance) {
    float forward = 0.0f;
    if (distance > kFarDistance) forward = 1.0f;
    if (distance < kNearDistance) forward = -0.6f;
    input_->set_axis("Vertical", forward);
    // Strafe from side to side while fighting, so shots are harder to land.
    input_->set_axis("Horizontal", std::sin(time().time() * 0.8f) * 0.6f);
}

void Autopilot::idle() {
    input_->release("Fire1");
    input_->set_axis("Mouse X", 0.35f);  // look around for the next bot
    input_->set_axis("Vertical", 0.4f);
    input_->set_axis("Horizontal", 0.0f);
}

void Autopilot::think() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->_activePlayer || answer_panels(*gm, leave_by_next)) {
        input_->clear();
        return;
    }
    GameObject& player = *gm->_activePlayer;
    const float now = time().time();
    if (auto* pc = player.get_component<playercontroller>();
        pc && pc->hitpoints < kLowHealth && now >= next_medkit_ && gm->healthbtn) {
        if (auto* button = gm->healthbtn->get_component<Button>()) button->click();
        next_medkit_ = now + 3.0f;
    }
    const glm::vec3 eye = player.transform().position() + glm::vec3(0, kEyeHeight, 0);
    // A player's reaction time: the target is chosen afresh every few frames.
    if (time().frame_count() >= next_pick_ || !target_ || !alive(*target_)) {
        target_ = pick_target(player, eye);
        next_pick_ = time().frame_count() + kPickInterval;
    }
    if (target_)
        aim_and_fire(player, eye, *target_);
    else
        idle();
}

}  // namespace sp::app
