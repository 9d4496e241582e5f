/*
 * Fills the main menu from saved preferences and keeps its exit and back buttons in step with the
 * panel state. awake publishes the instance and initialises analytics; start then restores the
 * profile, avatar, sound settings and shop tab, and goes straight to the gun shop when a level has
 * just been completed. After that, button handlers pass a PanelOp to switch_panels, while update
 * polls CurrentPanelState to pick the button to show.
 */
#include "frontend/MainMenuManager.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/child_widgets.h"
#include "frontend/menu_choice.h"
#include "services/advertising.h"
#include "services/analytics.h"
#include "store/keys.h"
#include "store/saved_store.h"

namespace sp {

namespace {
constexpr float kParticleOn = 3.0f;
constexpr float kParticleOff = 5.0f;
constexpr float kBannerDelay = 3.0f;

void send(std::string_view progression, std::string_view event) {
    Analytics& analytics = engine().service<Analytics>();
    analytics.progression_event(ProgressionStatus::Start, progression);
    analytics.log_event(event);
}
}  // namespace

void MainMenuManager::reset_statics() {
    friendlyBots = 2;
    enemyBots = 3;
    tdmPoints = 200;
    isTdm = false;
    isStoreClicked = false;
    _instane.reset();
}

void MainMenuManager::awake() {
    engine().service<Analytics>().initialise();
    _instane = this;
}

// The comparison keeps a manager destroyed late from clearing the reference that a newer one set
// in its awake.
void MainMenuManager::on_destroy() {
    if (_instane.get() == this) _instane.reset();
}

void MainMenuManager::start() {
    time().set_time_scale(1.0f);
    application().set_sleep_timeout(Application::kNeverSleep);
    // Bot counts and the points target are set anew on each menu start, replacing whatever an
    // earlier visit left in the statics.
    enemyBots = rng().range(3, 4);
    friendlyBots = rng().range(1, 3);
    tdmPoints = 250;
    set_text(playerNameText, prefs().get_string(keys::ProfilePlayerName));
    // Comes before the avatar, settings and level are read below, so those reads see what the
    // set-up saved.
    if (store::first_run_pending()) first_run();
    set_text(profilebtnnametxt, prefs().get_string(keys::MenuPlayerName));
    avtaarbtn(read_avatar());
    apply_settings();
    const float level = prefs().get_float(keys::PlayerLevel);
    // A saved level of 1.0 or more leaves the bar's fill as it is, while 0.4 fills it to 0.4.
    if (level < 1.0f && playerlevel) playerlevel->set_fill_amount(level);
    CurrentPanelState = panelState::MainMenu;
    // The flag is used once: clearing it lets the next menu start stay on the main menu. The state
    // is set to MainMenu before this, because frommainscene moves it on.
    if (prefs().get_int(keys::LevelComplete) == 1) {
        frommainscene();
        prefs().set_int(keys::LevelComplete, 0);
    }
    start_routine(particle_cycle());
    shopbutton(read_choice(keys::TextColor, 0, 0, static_cast<int>(shop_buttons.size()) - 1));
    invoke("ShowBanner", kBannerDelay, [] { engine().service<Advertising>().show_banner(); });
    send("Main Menu", "MainMenu");
}

void MainMenuManager::first_run() {
    store::run_first_time_setup();
    set_text(profilebtnnametxt, prefs().get_string(keys::MenuPlayerName));
    show_avatar_picture(0);
    if (playerlevel) playerlevel->set_fill_amount(0.5f);
    if (!avatars.empty()) set_child_shown(avatars[0].get(), 0, true);
    shopbutton(0);
}

void MainMenuManager::apply_settings() {
    const float sound = prefs().get_float(keys::MuteSound);
    const float tune = prefs().get_float(keys::Music);
    engine().service<AudioListener>().set_volume(sound);
    if (music) music->set_volume(tune);
    show_avatar_picture(read_avatar());
    set_text(profilebtnnametxt, prefs().get_string(keys::MenuPlayerName));
    SetCoinsText();
    // Sliders are placed without notifying, so restoring a saved value does not count as the
    // player moving the slider.
    if (soundsliderobj) soundsliderobj->set_value_without_notify(sound);
    if (musicsliderobj) musicsliderobj->set_value_without_notify(tune);
    if (sensitivitysliderobj)
        sensitivitysliderobj->set_value_without_notify(prefs().get_float(keys::Sensitivity));
    // The listener carries the sound setting, so the music must ignore it to follow its own slider
    // alone.
    if (music) music->ignore_listener_volume = true;
}

// Never finishes by itself: each round takes 8 seconds, 3 with the particles shown and 5 without.
Routine MainMenuManager::particle_cycle() {
    for (;;) {
        set_shown(menu_particle, true);
        co_await seconds(kParticleOn);
        set_shown(menu_particle, false);
        co_await seconds(kParticleOff);
    }
}

// Polling the state covers every way it can change, so the panel table needs no entries for these
// two buttons. They are switched only when the wanted one is inactive, and with no wanted button
// set the other stays as it is.
void MainMenuManager::update() {
    const bool main = CurrentPanelState == panelState::MainMenu;
    const Ref<GameObject>& wanted = main ? ExitBtn : backBtn;
    const Ref<GameObject>& other = main ? backBtn : ExitBtn;
    if (wanted && !wanted->active_self()) {
        wanted->set_active(true);
        set_shown(other, false);
    }
}

void MainMenuManager::frommainscene() {
    CurrentPanelState = panelState::GunSelection;
    set_shown(gunSelection, true);
    set_shown(mainMenuPanel, false);
    set_shown(menu_player, false);
    // The next-level exit of the match already moved currentLevel on to the level after the
    // one won; a second step here would skip a level.
    LevelSelection* levels = LevelSelection::_instance.get();
    if (levels) {
        // Read before mapNext, whose rebuild changes the selection. With next at 5 and
        // unlockLevels at 7, the rebuild picks 7 and SelectLevel returns to 5.
        const int next = LevelSelection::currentLevel;
        levels->mapNext();
        // The rebuild preselects the highest unlocked level; reopen on the one after the win.
        levels->SelectLevel(std::clamp(next, 0, LevelSelection::unlockLevels));
        levels->SelectBtnLevel();
    }
    if (GunSelection* shop = GunSelection::ins.get()) {
        shop->gunselectionstartingthings();
        shop->startwaladoosrafun();
        shop->startwalyfunction();
    }
    // Hidden last, because outside team deathmatch the mapNext row shows the header again.
    set_shown(header, false);
}

void MainMenuManager::PlayLevelBased() {
    switch_panels(PanelOp::PlayLevelBased);
    send("Level Selection", "LevelSelection");
}

// The OpenStore row also sets isStoreClicked, which later decides how the back button leaves the
// gun shop.
void MainMenuManager::OpenStore() {
    switch_panels(PanelOp::OpenStore);
    send("Gun Store", "GunStore");
}

void MainMenuManager::coins_shop_button() {
    switch_panels(PanelOp::coins_shop_button);
}

void MainMenuManager::toggleSetting() {
    if (SoundPanel) SoundPanel->set_active(!SoundPanel->active_self());
}

void MainMenuManager::showSuite() {
    engine().service<Advertising>().show_ad_suite();
}

void MainMenuManager::rateUs() {
    // The identifier is appended directly, so the configured address has to end just where the
    // identifier belongs.
    application().open_url(store_details_address + application().identifier());
}

void MainMenuManager::moreGamesLink() {
    application().open_url(more_games_address);
}

void MainMenuManager::privacyLink() {
    application().open_url(privacy_address);
}

}  // namespace sp
