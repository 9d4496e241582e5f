// The menu's profile, statistics, settings, currency and currency-shop operations.
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/MainMenuManager.h"
#include "frontend/child_widgets.h"
#include "frontend/menu_choice.h"
#include "store/keys.h"
#include "store/saved_store.h"

namespace sp {

namespace {
constexpr int kCoinsOffer = 500;
constexpr int kGemsOffer = 10;
}  // namespace

// The upper bound follows the number of avatar buttons, so a saved index from a longer list is
// brought back into range.
int MainMenuManager::read_avatar() const {
    return read_choice(keys::Avatar, 0, 0, static_cast<int>(avatars.size()) - 1);
}

void MainMenuManager::show_avatar_picture(int index) {
    // Checked against the sprite names, not the buttons: the lists are filled separately, and an
    // index without a name keeps the current picture.
    if (index < 0 || index >= static_cast<int>(avataars.size())) return;
    const std::string& picture = avataars[static_cast<size_t>(index)];
    if (avatar) avatar->sprite = picture;
    if (avataarimage) avataarimage->sprite = picture;
}

// Works like a radio group: every button is first put in its unselected look, then the chosen one
// is marked. The index is saved under the key read_avatar uses, so the choice returns at the next
// start.
void MainMenuManager::avtaarbtn(int index) {
    index = clamp_choice(index, 0, static_cast<int>(avatars.size()) - 1, "avatar");
    for (const Ref<GameObject>& button : avatars) {
        set_child_shown(button.get(), 0, false);
        set_child_shown(button.get(), 1, true);
    }
    prefs().set_int(keys::Avatar, index);
    show_avatar_picture(index);
    if (GameObject* button = entry_at(avatars, index)) {
        set_child_shown(button, 0, true);
        set_child_shown(button, 1, false);
    }
}

// Stores the index as given under PlayerAvatar, whereas the menu picture follows Avatar, which
// avtaarbtn writes.
void MainMenuManager::SelectAvatar(int index) {
    prefs().set_int(keys::PlayerAvatar, index);
    SetProfileData();
}

void MainMenuManager::inputname(std::string text) {
    // Saved before the move below, which leaves the string's content unspecified. This name
    // belongs to the menu's profile button; SetProfile saves the profile's own under another key.
    prefs().set_string(keys::MenuPlayerName, text);
    set_text(profilebtnnametxt, std::move(text));
}

void MainMenuManager::SetProfile() {
    // An empty input means the name was not typed again, not that it should be wiped.
    if (playerName && !playerName->text().empty())
        prefs().set_string(keys::ProfilePlayerName, playerName->text());
    // Follows the save, because the texts are filled from the preferences and would otherwise show
    // the old name.
    SetProfileData();
    if (profileViewPanel) profileViewPanel->set_active(!profileViewPanel->active_self());
}

// Truncates instead of rounding: 2 wins and 1 loss give 66.67 and so "66%", and 1 win in 200
// matches gives "0%".
std::string MainMenuManager::win_ratio_text(int wins, int losses) {
    const float w = static_cast<float>(wins);
    // The division is done in float; with integers any record containing a loss would come out as
    // 0.
    const float ratio = w / (w + static_cast<float>(losses)) * 100.0f;
    // 0 / 0 (no match played) is not a number and counts as 0.
    const int r = std::isnan(ratio) ? 0 : static_cast<int>(std::trunc(ratio));
    return r <= 0 ? std::string("0%") : concat(r, "%");
}

void MainMenuManager::SetProfileData() {
    const std::string name = prefs().get_string(keys::ProfilePlayerName);
    set_text(playerNameText, name);
    // Before a name is typed the field keeps its hint instead of going blank.
    if (!name.empty()) set_text(namePlaceHolder, name);
    set_text(headshotText, to_text(prefs().get_int(keys::HeadshotKills)));
    set_text(enemiesKilledText, to_text(prefs().get_int(keys::EnemyBotsKilled)));
    set_text(TDMGameWins, to_text(prefs().get_int(keys::TdmWins)));
    set_text(playerDeaths, to_text(prefs().get_int(keys::PlayerDeaths)));
    set_text(MaxKillStreak, to_text(prefs().get_int(keys::MaxKillStreak)));
    set_text(WinLooseRatio,
             win_ratio_text(prefs().get_int(keys::TdmWins), prefs().get_int(keys::TdmLoose)));
}

// Opens the panel once: the flag is saved on the first call, and any nonzero value makes later
// calls return at once.
void MainMenuManager::firsttimeprofile() {
    if (prefs().get_int(keys::FirstTimeProfile) != 0) return;
    set_shown(profilepnl, true);
    prefs().set_int(keys::FirstTimeProfile, 1);
}

// Resets all tabs before marking one, so exactly one can look pressed whatever was selected
// before. start passes the saved index back in here.
void MainMenuManager::shopbutton(int index) {
    index = clamp_choice(index, 0, static_cast<int>(shop_buttons.size()) - 1, "shop tab");
    for (const Ref<GameObject>& tab : shop_buttons) {
        // Empty slots are skipped but keep their place, so indices still match the scene's order.
        if (!tab) continue;
        if (auto* image = tab->get_component<Image>()) image->sprite = notpresed;
        if (auto* label = child_component<Text>(tab.get(), 0)) label->color = rgbValPRE;
    }
    prefs().set_int(keys::TextColor, index);
    if (GameObject* tab = entry_at(shop_buttons, index)) {
        if (auto* image = tab->get_component<Image>()) image->sprite = presses;
        if (auto* label = child_component<Text>(tab, 0)) label->color = rgbVal;
    }
}

void MainMenuManager::SetCoinsText() {
    set_text(playerCoins, to_text(prefs().get_int(keys::Coins)));
    set_text(Playerdimonds, to_text(prefs().get_int(keys::Gems)));
}

void MainMenuManager::rewardComplete_cash() {
    store::add_int(keys::Coins, kCoinsOffer);
    set_shown(rewardedComplete_coins, true);
    // Must follow add_int, since it displays the saved balance: 1200 coins become 1700.
    SetCoinsText();
}

void MainMenuManager::rewardComplete_diamonds() {
    store::add_int(keys::Gems, kGemsOffer);
    set_shown(rewardedComplete_diamonds, true);
    SetCoinsText();
}

void MainMenuManager::DisableRewardedVideo() {
    set_shown(rewardedUnavailable, false);
}

// Takes effect at once and is saved on each call, so apply_settings restores the same volume at
// the next menu start.
void MainMenuManager::soundslider(float value) {
    engine().service<AudioListener>().set_volume(value);
    prefs().set_float(keys::MuteSound, value);
    if (music) music->ignore_listener_volume = true;
}

void MainMenuManager::musicslider(float value) {
    if (music) music->set_volume(value);
    prefs().set_float(keys::Music, value);
}

// Only saved here; apply_settings reads it back to place the slider.
void MainMenuManager::senstivityslider(float value) {
    prefs().set_float(keys::Sensitivity, value);
}

}  // namespace sp
