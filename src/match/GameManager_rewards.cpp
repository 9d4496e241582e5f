// The prize of a won level, its claim, and the doubling buttons of the win and loss panels.
// The doublings have no guard of their own: every press pays.
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "store/saved_store.h"

namespace sp {

namespace {

// UpdateObjective shows the victory banner after 4 s and hides it after 7 s, so the prize panel
// opens as the banner goes.
constexpr float kRewardDelay = 7.0f;

}  // namespace

Routine GameManager::RewardPanel() {
    co_await seconds(kRewardDelay);
    draw_prize();
    set_shown(rewardPanel, true);
}

// Clears the previous picture before choosing, and leaves the choice in rewardNum, which
// windoublereward reads later.
void GameManager::draw_prize() {
    for (const auto& image : rewardsImg)
        set_shown(image, false);
    // The gift path returns before the draw: rewardNum keeps its earlier value and no grenade or
    // medkit is stored.
    if (donotgivereward) {
        set_shown(gun, true);  // the cutscene gift; its text was set at the match start
        return;
    }
    if (rewardsImg.empty()) {
        log("GameManager: no rewardsImg configured; no prize drawn");
        // -1 matches no case in windoublereward, so a doubling after this adds no item.
        rewardNum = -1;
        return;
    }
    // The upper bound is exclusive: four images give a draw of 0 to 3, and a 3 ends in the default
    // case.
    rewardNum = rng().range(0, static_cast<int>(rewardsImg.size()));
    switch (rewardNum) {
        case 0:
            set_text(rewardText,
                     "I have Found 1 Grenade From the Environment While you were Fighting");
            set_shown(rewardsImg[0], true);
            store::add_int(keys::GrenadeCount, 1);
            break;
        case 1:
            set_text(rewardText,
                     " I have Found 1 MedKit From the Environment While you were Fighting ");
            set_shown(rewardsImg[1], true);
            store::add_int(keys::MedKitCount, 1);
            break;
        case 2:
            set_text(rewardText, "1 Grenade + 1 MedKit Rewarded");
            // The picture for draw 2 sits at index 3, not 2, so a list of three images has none to
            // show; the items are paid either way.
            if (GameObject* both = entry_at(rewardsImg, 3)) both->set_active(true);
            store::add_int(keys::MedKitCount, 1);
            store::add_int(keys::GrenadeCount, 1);
            break;
        default:
            break;  // any other draw pays nothing
    }
}

void GameManager::ClaimReward() {
    set_shown(rewardPanel, false);
    // MuteSound holds a volume level, written by soundslider, not an on/off flag.
    engine().service<AudioListener>().set_volume(prefs().get_float(keys::MuteSound));
    if (isrewardclaimed != "notclaimed") return;  // a second claim pays nothing
    // Set before the routine starts, because win_routine pays only on the next frame; a press in
    // between must already find the claim closed.
    isrewardclaimed = "claimed";
    start_routine(win_routine(0.0f));
}

void GameManager::windoublcoins() {
    store::add_int(keys::Coins, wincoins + 100 * headshotLvlScore);
    set_shown(double_coins, true);
    unfreeze_for(1.0f);
}

void GameManager::rewarddoublegems() {
    // wingems is still the amount pay_win drew, 3 to 7, so this pays the same number of gems
    // again.
    store::add_int(keys::Gems, wingems);
    set_shown(double_gems, true);
    unfreeze_for(1.0f);
}

// Follows the rewardNum left by the last draw. A value outside 0 to 2 adds no item but still shows
// double_reward and runs the unfreeze.
void GameManager::windoublereward() {
    switch (rewardNum) {
        case 0:
            set_text(rewardText, "2 Grenade Rewarded");
            set_shown(entry_at(rewardsImg, 1), true);
            store::add_int(keys::GrenadeCount, 2);
            break;
        case 1:
            set_text(rewardText, "2 MedKit Rewarded");
            set_shown(entry_at(rewardsImg, 1), true);
            store::add_int(keys::MedKitCount, 2);
            break;
        case 2:
            set_text(rewardText, "1 Grenade + 1 MedKit Rewarded");
            set_shown(entry_at(rewardsImg, 2), true);
            store::add_int(keys::MedKitCount, 1);
            store::add_int(keys::GrenadeCount, 1);
            break;
        default:
            break;
    }
    set_shown(double_reward, true);
    unfreeze_for(5.0f);
}

// Unlike the win doublings, the loss ones do not call unfreeze_for: GameLoose opens its panel
// without stopping time.
void GameManager::gameloose_coins_double() {
    store::add_int(keys::Coins, 50 * headshotLvlScore + 100);
    set_shown(double_coins, true);
}

void GameManager::gameloose_gems_double() {
    store::add_int(keys::Gems, 5);
    set_shown(double_gems, true);
}

// Never the "grenade and medkit" prize: only 0 or 1 is drawn.
void GameManager::looserewarddouble() {
    rewardNum = rng().range(0, 2);
    if (rewardNum == 0) {
        set_text(rewardText, "2 Grenade Rewarded");
        set_shown(entry_at(rewardsImg, 1), true);
        store::add_int(keys::GrenadeCount, 2);
    } else {
        set_text(rewardText, "2 MedKit Rewarded");
        set_shown(entry_at(rewardsImg, 2), true);
        store::add_int(keys::MedKitCount, 2);
    }
    set_shown(double_reward, true);
}

// The frozen win panel runs for a moment so that the doubling's effects play.
void GameManager::unfreeze_for(float seconds) {
    time().set_time_scale(1.0f);
    // leave_to cancels this call by the name "offscene", so the two strings must stay the same or
    // an exit could freeze during its loading wait.
    invoke("offscene", seconds, [this] { offscene(); });
}

void GameManager::offscene() {
    time().set_time_scale(0.0f);
}

void GameManager::rewardcheck() {
    time().set_time_scale(1.0f);
    invoke("rewardcheck", 1.0f, [] { time().set_time_scale(1.0f); });
}

}  // namespace sp
