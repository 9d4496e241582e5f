/*
 * Runs a gun screen whose guns are described by parallel lists indexed by the static currentGun.
 * Next, previous and direct selection all go through PreviewGun, which swaps the model, restarts
 * the stat bars and refreshes the buy or select state. Ownership and coins live in prefs, which
 * BuyGun changes and check_status reads back. Each update advances the bars and the load read-out.
 */
#include "frontend/GunSelection1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/format.h"
#include "services/analytics.h"
#include "store/keys.h"

namespace sp {

namespace {

// Gives a default value (0, an empty string) for an index outside the list, so lists of uneven
// length can be read without checks at each call.
template <class T>
T value_at(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : T{};
}

std::string percent_text(float value) {
    return to_text(value) + "%";
}

}  // namespace

int GunSelection1::gun_count() const {
    // A gun counts only if all six data lists have an entry for it: nine names but eight prices
    // give 8. Models are not counted.
    size_t n = gunsName.size();
    for (size_t size : {gunsPrices.size(), gunAccuracy.size(), gunDamage.size(), gunThread.size(),
                        gunFireRate.size()})
        n = std::min(n, size);
    return static_cast<int>(n);
}

// A gun number carried over from another run may no longer be on the screen.
int GunSelection1::clamped(int i) const {
    const int count = gun_count();
    // With no guns there is no valid index and std::clamp would get an upper bound of -1, so the
    // number is returned unchanged.
    if (count == 0 || (i >= 0 && i < count)) return i;
    const int fixed = std::clamp(i, 0, count - 1);
    log("GunSelection1: gun ", i, " is outside 0..", count - 1, "; showing ", fixed);
    return fixed;
}

void GunSelection1::start() {
    // Grants gun 0 at every start, before check_status reads ownership.
    prefs().set_int(keys::quick_gun(0), 1);
    currentGun = clamped(currentGun);
    AnimateFillers();
    show_model(currentGun, true);
    check_status();
    set_text(gunnameTxt, value_at(gunsName, currentGun));
    Analytics& analytics = engine().service<Analytics>();
    analytics.progression_event(ProgressionStatus::Complete, "Gun Selection");
    analytics.log_event("GunSelection");
}

void GunSelection1::update() {
    step_bars();
    show_load_progress();
}

void GunSelection1::AnimateFillers() {
    const int i = currentGun;
    bar_targets_ = {value_at(gunAccuracy, i), value_at(gunDamage, i), value_at(gunThread, i),
                    value_at(gunFireRate, i)};
    bar_clock_ = 0.0f;
    for (const Ref<Image>& bar : fillerImages)
        if (bar) bar->set_fill_amount(0.0f);
    // The percentages show their final values at once, 0.5 as 50, while the bars climb from zero
    // in step_bars.
    gunAccuracye_percentage = bar_targets_[0] * 100.0f;
    gunDamage_percentage = bar_targets_[1] * 100.0f;
    gunThreade_percentage = bar_targets_[2] * 100.0f;
    gunFireRatee_percentage = bar_targets_[3] * 100.0f;
    set_text(gunAccuracy_text, percent_text(gunAccuracye_percentage));
    set_text(gundamage_text, percent_text(gunDamage_percentage));
    set_text(gunThread_text, percent_text(gunThreade_percentage));
    set_text(gunFireRate_text, percent_text(gunFireRatee_percentage));
}

// Each bar grows by 0.01 every 0.01 s of scaled time while it is below its value.
void GunSelection1::step_bars() {
    constexpr float kStep = 0.01f;
    bar_clock_ += time().delta_time();
    // Spends the elapsed time in whole steps and keeps the rest: 0.025 s gives two steps and
    // leaves about 0.005 s for the next frame.
    while (bar_clock_ >= kStep - 1e-5f) {
        bar_clock_ -= kStep;
        for (size_t k = 0; k < fillerImages.size() && k < bar_targets_.size(); ++k)
            if (Image* bar = fillerImages[k].get(); bar && bar->fill_amount() < bar_targets_[k])
                bar->set_fill_amount(std::min(bar->fill_amount() + kStep, bar_targets_[k]));
    }
}

void GunSelection1::show_model(int i, bool shown) {
    if (GameObject* model = entry_at(gunsModels, i)) model->set_active(shown);
}

// The old model is hidden while currentGun still names it; the bars, name, model and status that
// follow all read the new value.
void GunSelection1::PreviewGun(int i) {
    show_model(currentGun, false);
    currentGun = clamped(i);
    AnimateFillers();
    set_text(gunnameTxt, value_at(gunsName, currentGun));
    show_model(currentGun, true);
    check_status();
}

void GunSelection1::NextWeapon() {
    show_model(currentGun, false);
    // With nine guns, 8 wraps to 0.
    PreviewGun(currentGun >= gun_count() - 1 ? 0 : currentGun + 1);
}

void GunSelection1::PreviousWeapon() {
    PreviewGun(currentGun <= 0 ? gun_count() - 1 : currentGun - 1);
}

// Hides every model, not just the current one, so one that was already active in the scene cannot
// remain beside the selection.
void GunSelection1::selectgun_button(int gun_number) {
    for (int i = 0; i < static_cast<int>(gunsModels.size()); ++i)
        show_model(i, false);
    set_text(gunnameTxt, value_at(gunsName, clamped(gun_number)));
    PreviewGun(gun_number);
}

// Shows either the buy or the select button, never both. The price's parent object is hidden along
// with it once the gun is owned.
void GunSelection1::check_status() {
    const bool owned = prefs().get_int(keys::quick_gun(currentGun)) == 1;
    set_shown(buyBtn, !owned);
    set_shown(selectBtn, owned);
    set_text(gunPrice, owned ? std::string("Unlocked") : to_text(value_at(gunsPrices, currentGun)));
    if (gunPrice)
        if (GameObject* parent = parent_object(gunPrice->game_object())) parent->set_active(!owned);
}

void GunSelection1::BuyGun() {
    // Past this check the price entry surely exists; for a missing one value_at would return 0 and
    // the gun would cost nothing.
    if (currentGun < 0 || currentGun >= gun_count()) return;
    const std::string key = keys::quick_gun(currentGun);
    const int saved = prefs().get_int(keys::Coins);
    if (saved < 0) log("GunSelection1: saved Coins = ", saved, " is negative; counting 0");
    const int balance = std::max(saved, 0);
    const int price = value_at(gunsPrices, currentGun);
    // Ownership is tested before the balance, so a repeated press neither charges again nor shows
    // the notice. With 500 coins, a price of 300 leaves 200, while 600 brings up the notice for
    // notice_seconds.
    if (prefs().get_int(key) == 1) {
        log("GunSelection1: gun ", currentGun, " is already owned; not paying again");
    } else if (balance < price) {
        set_shown(notEnoughCoins, true);
        invoke("DisbaleNotEnough", notice_seconds, [this] { DisbaleNotEnough(); });
    } else {
        prefs().set_int(key, 1);
        prefs().set_int(keys::Coins, balance - price);
        check_status();
    }
    refresh_menu_currency();
}

void GunSelection1::DisbaleNotEnough() {
    set_shown(notEnoughCoins, false);
}

}  // namespace sp
