// Medkits (the button, the healing animation, the health bar) and the short pick-up notices.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/mathf.h"
#include "match/GameManager.h"
#include "player/playercontroller.h"
#include "store/saved_store.h"

namespace sp {

namespace {

// A medkit heals only below 300, so the hit points stay under 400 once its 100 are added.
constexpr float kHealBelow = 300;
constexpr float kFullAbove = 350;
constexpr float kMedkitHeal = 100;
constexpr int kMedkitWeaponEntry = 11;  // the kit rig's healing animation weapon
constexpr float kNoticeSeconds = 1.5f;
constexpr float kMedkitNoticeSeconds = 2.0f;

}  // namespace

// Gives null both for an empty kitRig and for a component that does not implement KitMedkitRig;
// callers then use the player controller or skip the step. The second case is logged once.
KitMedkitRig* GameManager::kit_rig() {
    if (!kitRig) return nullptr;
    auto* rig = dynamic_cast<KitMedkitRig*>(kitRig.get());
    if (!rig && !warned_kit_rig_) {
        log("GameManager: kitRig '", kitRig->name(), "' is no medkit rig; medkit steps skipped");
        warned_kit_rig_ = true;
    }
    return rig;
}

float GameManager::player_hit_points() {
    if (KitMedkitRig* rig = kit_rig()) return rig->hit_points();
    if (_activePlayer)
        if (auto* player = _activePlayer->get_component<playercontroller>())
            return player->hitpoints;
    // With neither rig nor controller the result is 0, which counts as below the healing limit.
    return 0.0f;
}

void GameManager::add_player_hit_points(float amount) {
    if (KitMedkitRig* rig = kit_rig()) {
        rig->add_hit_points(amount);
        return;
    }
    if (_activePlayer)
        if (auto* player = _activePlayer->get_component<playercontroller>())
            player->hitpoints += amount;
}

void GameManager::useMedKit() {
    const float hit_points = player_hit_points();
    if (medKitsLeft > 0 && hit_points < kHealBelow) {
        // This match's count drops even when the saved count is already 0 or less.
        medKitsLeft -= 1;
        // A negative saved count is left alone rather than pushed further down.
        if (prefs().get_int(keys::MedKitCount) > 0) store::add_int(keys::MedKitCount, -1);
        add_player_hit_points(kMedkitHeal);
        playerHealth += kMedkitHeal;
        start_routine(medkit_animation());
        // Zero damage only redraws the bar, so it must follow the rise of playerHealth.
        ReducePlayerHealth(0.0f);
        healthPickedUp();
        return;
    }
    if (medKitsLeft > 0 && hit_points > kFullAbove) {
        // Drops an earlier timer, which would hide this showing too soon.
        cancel_invoke("hidehealthfull");
        set_shown(healtFullPopup, true);
        invoke("hidehealthfull", kNoticeSeconds, [this] { set_shown(healtFullPopup, false); });
        return;
    }
    // Reached without medkits, and also with 300 to 350 hit points. CloseMedKitPopup sets the time
    // scale back to 1.
    time().set_time_scale(0.0f);
    set_shown(medKitPanel, true);
}

void GameManager::healthup() {
    if (!_activePlayer) return;
    if (auto* player = _activePlayer->get_component<playercontroller>()) player->healthup();
}

// Selects the healing weapon for one second with the player invulnerable, then returns to the
// weapon held before. The health itself is added by useMedKit, not here.
Routine GameManager::medkit_animation() {
    set_shown(controlsUI, true);
    if (KitMedkitRig* rig = kit_rig()) {
        currentWeapon = rig->current_weapon();
        rig->set_weapon_allowed(kMedkitWeaponEntry, true);
        rig->select_weapon(kMedkitWeaponEntry);
        rig->set_invulnerable(true);
    }
    co_await seconds(1.0f);
    set_shown(controlsUI, false);
    if (healParticles) {
        // Switching off first restarts the effect if an earlier medkit left it active.
        healParticles->set_active(false);
        healParticles->set_active(true);
        invoke("healparticlesoff", kNoticeSeconds, [this] { set_shown(healParticles, false); });
    }
    // Looked up again: the rig may have gone during the wait.
    if (KitMedkitRig* rig = kit_rig()) {
        rig->set_invulnerable(false);
        rig->set_weapon_allowed(kMedkitWeaponEntry, false);
        rig->select_weapon(currentWeapon);
    }
}

// Works on playerHealth, a figure kept apart from the rig's or controller's hit points and not
// clamped here. At 300 of 400 the bar fills to 0.75.
void GameManager::ReducePlayerHealth(float damage) {
    playerHealth -= damage;
    if (healthSlider && maxHealth > 0.0f) healthSlider->set_fill_amount(playerHealth / maxHealth);
}

void GameManager::CloseMedKitPopup() {
    set_shown(medKitPanel, false);
    time().set_time_scale(1.0f);
}

void GameManager::MedkitRewardComplete() {
    // Raises this match's count only, not the saved one, and stops at the integer limit.
    medKitsLeft = add_saturated(medKitsLeft, 1);
}

void GameManager::hide_pickup_notices() {
    set_shown(coinPickupPanel, false);
    set_shown(healthPickedPopUp, false);
    set_shown(medKitPickupPopUp, false);
}

void GameManager::healthPickedUp() {
    // Replaces whichever pick-up notice is showing; the coin and medkit notices leave the others
    // up.
    hide_pickup_notices();
    cancel_invoke("hidehealthpicked");
    set_shown(healthPickedPopUp, true);
    invoke("hidehealthpicked", kNoticeSeconds, [this] { hide_pickup_notices(); });
}

void GameManager::CoinPicked() {
    cancel_invoke("hidecoinpicked");
    set_shown(coinPickupPanel, true);
    // The timer closes all three notices, not just the coin one.
    invoke("hidecoinpicked", kNoticeSeconds, [this] { hide_pickup_notices(); });
}

void GameManager::MedkitPicked() {
    cancel_invoke("hidemedkitpicked");
    set_shown(medKitPickupPopUp, true);
    invoke("hidemedkitpicked", kMedkitNoticeSeconds,
           [this] { set_shown(medKitPickupPopUp, false); });
}

}  // namespace sp
