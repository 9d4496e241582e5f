// Damage with its pain sound, the medkit button, healing, death and the hit-direction arrow.
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/mathf.h"
#include "kit/shooter/effect_pool.h"
#include "match/GameManager.h"
#include "player/playercontroller.h"
#include "store/keys.h"

namespace sp {

namespace {

constexpr float kMedkitBelow = 600;  // the medkit button shows below this many hit points
constexpr float kHealBelow = 300;
constexpr float kFullHealth = 1000;
constexpr float kDeathHealthCost = 400;

}  // namespace

void playercontroller::Damage(float damage) {
    paintrue = true;
    const bool quiet = !myAudioSource || !myAudioSource->is_playing();
    if (quiet && hitpoints >= 0) play_hurt_sound();
    hitpoints -= damage;
    if (GameManager* director = GameManager::instance.get()) {
        const bool medkit = hitpoints < kMedkitBelow && prefs().get_int(keys::MedKitCount) >= 1;
        set_shown(director->healthbtn, medkit);
    }
}

// Never the same clip twice running: entry 0 holds the last one played and is never picked.
void playercontroller::play_hurt_sound() {
    const int count = static_cast<int>(hurtsounds.size());
    if (count < 2) {
        if (!warned_hurt_) log("playercontroller on '", name(), "': needs two hurtsounds or more");
        warned_hurt_ = true;
        return;
    }
    const int a = rng().range(1, count);
    const float pitch = 0.9f + 0.1f * rng().value();
    if (myAudioSource2) {
        myAudioSource2->clip = hurtsounds[static_cast<size_t>(a)];
        myAudioSource2->set_pitch(pitch);
        myAudioSource2->play();
    }
    std::swap(hurtsounds[0], hurtsounds[static_cast<size_t>(a)]);
}

void playercontroller::healthup() {
    if (hitpoints >= kHealBelow) return;
    hitpoints = kFullHealth;
    if (healthtext) healthtext->text = "100";
    show_pickup_message("Health Filled");
    if (GameManager* director = GameManager::instance.get()) director->voiceoversfun();
}

void playercontroller::show_pickup_message(const char* message) {
    GameManager* director = GameManager::instance.get();
    if (!director || !director->picked_ammo_text) return;
    director->picked_ammo_text->text = message;
    director->picked_ammo_text->game_object().set_active(true);
}

// Repeats every frame while the hit points stay at or below zero; the director starts its
// loss sequence only once.
void playercontroller::death_step() {
    if (hitpoints > 0) return;
    GameManager* director = GameManager::instance.get();
    if (!director) {
        if (!warned_director_) log("playercontroller: the player died with no GameManager");
        warned_director_ = true;
        return;
    }
    if (!director->isTdm) {
        director->Death();
        return;
    }
    hitpoints = kFullHealth;
    set_shown(director->playerbody, true);
    director->killStreak = 0;
    director->CheckKillStreak();
    director->Death();
    director->ReducePlayerHealth(kDeathHealthCost);
    set_shown(director->playercamera, false);
    start_routine(RespawnPlayer());
}

void playercontroller::AttackerDirection(GameObject* attacker) {
    ApplyHitDirection(attacker ? &attacker->transform() : nullptr);
}

// The arrow shows which way the attacker faces relative to the player, not where it stands.
void playercontroller::ApplyHitDirection(Transform* hitTransform) {
    if (!hitTransform) return;
    if (!DamageIndicator) {
        log("playercontroller: no DamageIndicator template, hit direction not shown");
        return;
    }
    const Transform& self = transform();
    const float angle = signed_angle(self.forward(), hitTransform->forward(), self.up());
    GameObject& arrow = scene().system<shooter::EffectPool>().take(DamageIndicator, glm::vec3(0.0f),
                                                                   euler_to_quat({0, 0, -angle}));
    if (MainCanvas) arrow.transform().set_parent(&MainCanvas->transform(), false);
}

}  // namespace sp
