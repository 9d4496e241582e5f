// The gun shop's way out: the loadout and the match load, the trial of a locked gun, the
// stored ratings.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "store/keys.h"
#include "store/map_table.h"

namespace sp {

namespace {

constexpr const char* kTrialScene = "tryoncemap";

// A negative saved balance reads as 0, the same way pay counts it: -50 shows "0" while the saved
// value stays.
std::string balance_text(std::string_view key) {
    return std::to_string(std::max(prefs().get_int(key), 0));
}

}  // namespace

// Reads both balances afresh from the preferences, so it has to follow a payment; the buy methods
// call it last, whether or not the payment went through.
void GunSelection::shopset_coins() {
    set_text(coins, balance_text(keys::Coins));
    set_text(gems, balance_text(keys::Gems));
    refresh_menu_currency();
}

// Saves the equipped gun of each category and only arms the load. fill_loading_bar then advances
// the bar and calls loadscene once it is full.
void GunSelection::loadout_next() {
    for (int c = 0; c < kCategories; ++c)
        prefs().set_int(keys::LoadoutItems[static_cast<size_t>(c)],
                        equipeditemslots[static_cast<size_t>(c)]);
    set_shown(LoadingDailog, true);
    // An empty hint list has no entry to index, so the old text stays.
    if (!loading_instruction.empty()) {
        const int pick = rng().range(0, static_cast<int>(loading_instruction.size()));
        set_text(loading_instruction_text, loading_instruction[static_cast<size_t>(pick)]);
    }
    loading_fill_ = 0.0f;
    startloading = true;
    hide_preview_stage();
}

void GunSelection::tryonce() {
    keep_choice_in_range();
    // Without a gun on show neither the dialog nor the bar starts. The weapon number is worked out
    // later, in start_trial, from the category and gun current at that time.
    if (!shown_gun()) {
        log("GunSelection: no gun on show to try");
        return;
    }
    set_shown(LoadingDailog, true);
    loading_fill_ = 0.0f;
    tryloading = true;
}

// Both loads run behind the same bar, 0.005 of fill a frame.
void GunSelection::fill_loading_bar() {
    if (!startloading && !tryloading) return;
    if (startloading) loading_fill_ += loading_step;
    if (tryloading) loading_fill_ += loading_step;
    loading_fill_ = std::min(loading_fill_, 1.0f);
    if (loadingbar) loadingbar->set_fill_amount(loading_fill_);
    if (loading_fill_ < 1.0f) return;
    if (startloading) {
        // Cleared before the load is requested, so the next frame returns at the top and does not
        // request it again.
        startloading = false;
        loadscene();
    }
    if (tryloading) {
        tryloading = false;
        start_trial();
    }
}

// Takes the mode from the static but the map from the preferences. Modes other than campaign and
// minigun leave for the line-up before the saved map is read.
void GunSelection::loadscene() {
    const GameMode mode = LevelSelection::currentMode;
    if (mode != GameMode::Campaign && mode != GameMode::MinigunFuryMode) {
        start_team_match();
        return;
    }
    const int map = prefs().get_int(keys::CurrentMap);
    // The saved map counts from 0, unlike currentMap. A number outside the table is refused before
    // its scene name is looked up.
    if (map < 0 || map >= MapCount) {
        log("GunSelection: saved currentmap = ", map, " is not a map (0..", MapCount - 1,
            "); loading nothing");
        return;
    }
    scenes().load_scene(saved_map_scene_name(map));
}

// Adds the gun's index to the base number of its category. Only the category is clamped, to stay
// inside kTrialBases: -1 uses the first base, while the gun index is added as it comes.
int GunSelection::trial_weapon(int category, int gun) {
    return kTrialBases[static_cast<size_t>(std::clamp(category, 0, kCategories - 1))] + gun;
}

// The choice crosses the scene change in the preferences. TryOnce stays 1 until return_from_trial
// sets it back to 0.
void GunSelection::hand_over_trial(int weapon) {
    prefs().set_int(keys::TryGun, weapon);
    prefs().set_int(keys::TryOnce, 1);
}

void GunSelection::start_trial() {
    hand_over_trial(trial_weapon(currentCategorry, currentGun));
    scenes().load_scene(kTrialScene);
}

// The first run copies the ratings configured on the guns into the preferences; later runs go the
// other way and overwrite the guns with the saved ratings. Changed configured values therefore
// have no effect once the flag is stored.
void GunSelection::GunsSpecs() {
    const bool stored = prefs().get_int(keys::FirstTimeGunSelection) != 0;
    for (int c = 0; c < static_cast<int>(GunCategories.size()); ++c)
        for (int g = 0; g < gun_count(c); ++g) {
            Guns& gun = GunCategories[static_cast<size_t>(c)].Gun[static_cast<size_t>(g)];
            if (!stored) {
                prefs().set_float(keys::gun_acc(c, g), gun.GunAccuracy);
                prefs().set_float(keys::gun_dmg(c, g), gun.GunDamage);
                prefs().set_float(keys::gun_thrd(c, g), gun.GunThread);
                continue;
            }
            gun.GunAccuracy = prefs().get_float(keys::gun_acc(c, g));
            gun.GunDamage = prefs().get_float(keys::gun_dmg(c, g));
            gun.GunThread = prefs().get_float(keys::gun_thrd(c, g));
        }
    // Written after the loop, so the flag is not raised before the ratings of all the guns have
    // been stored.
    if (!stored) prefs().set_int(keys::FirstTimeGunSelection, 1);
}

}  // namespace sp
