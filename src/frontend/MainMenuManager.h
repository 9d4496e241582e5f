#pragma once
// The "MainMenu" scene's controller: first-run set-up, settings, profile and currency
// displays, and the menu's panels with the record of which one shows (CurrentPanelState).
// Every panel switch of the menu, the level selection's and the gun shop's included, goes
// through the one table in MainMenuManager_panels.cpp.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "store/game_mode.h"

namespace sp {

// The operations that switch panels (rows of the panel table).
enum class PanelOp {
    PlayLevelBased,
    OpenStore,
    coins_shop_button,
    ModeNext,
    mapNext,
    SelectBtnLevel,
    back_button,  // the gun shop's back to the level selection
    visitshop,    // the gun shop's way to the currency shop
    tdm_lineup,   // the gun shop's play in team deathmatch
    BackButton,
};

class MainMenuManager : public Component {
  public:
    // Live as long as the process, across scene loads; never saved.
    static inline int friendlyBots = 2;  // allied bots in team deathmatch
    static inline int enemyBots = 3;     // enemy bots in team deathmatch
    static inline int tdmPoints = 200;   // points that win a team deathmatch
    static inline bool isTdm = false;    // read by the match director; nothing sets it
    // True while the gun shop was opened from the main menu's store button.
    static inline bool isStoreClicked = false;
    static Ref<MainMenuManager> _instane;  // the live menu manager, set in awake

    // Restores the initial values (tests; there is no in-game reset).
    static void reset_statics();

    panelState CurrentPanelState = panelState::MainMenu;

    // Panels (the scene sets them all).
    Ref<GameObject> mainMenuPanel, ModeSelection, MapSelection, LevelSelectionpanel, gunSelection;
    Ref<GameObject> coins_shoppnl, tdmstatspanel, profilepnl, profileViewPanel, SoundPanel, header;
    Ref<GameObject> GunsModleObject, menu_player, menu_particle, backBtn, ExitBtn;
    // Profile: avatar buttons (child 0 selected mark, child 1 unselected look), their pictures.
    Ref<InputField> playerName;
    Ref<Text> playerNameText, namePlaceHolder, profilebtnnametxt;
    std::vector<Ref<GameObject>> avatars;
    std::vector<std::string> avataars;  // sprite names, in the order of `avatars`
    Ref<Image> avatar, avataarimage;
    Ref<Image> playerlevel;  // fill 0..1 is the level bar
    // Statistics view.
    Ref<Text> headshotText, enemiesKilledText, TDMGameWins, WinLooseRatio, MaxKillStreak;
    Ref<Text> playerDeaths;
    // Currency.
    Ref<Text> playerCoins, Playerdimonds;
    // Settings.
    Ref<AudioSource> music;
    Ref<Slider> soundsliderobj, musicsliderobj, sensitivitysliderobj;
    // Currency-shop tabs: child 0 of each holds its label.
    std::vector<Ref<GameObject>> shop_buttons;
    std::string presses = "tab_pressed", notpresed = "tab_normal";
    glm::vec4 rgbVal{1.0f, 0.85f, 0.2f, 1.0f};      // selected label colour
    glm::vec4 rgbValPRE{0.75f, 0.75f, 0.8f, 1.0f};  // label colour when not selected
    // Offer feedback.
    Ref<GameObject> rewardedComplete_coins, rewardedComplete_diamonds, rewardedUnavailable;
    // Links, from the content (the menu's buttons reach them through the pop-up manager).
    std::string store_details_address, more_games_address, privacy_address;

    // Buttons, sliders and inputs.
    void PlayLevelBased();
    void OpenStore();
    void coins_shop_button();
    void BackButton();
    void toggleSetting();
    void soundslider(float value);
    void musicslider(float value);
    void senstivityslider(float value);
    void inputname(std::string text);
    void avtaarbtn(int index);
    void SelectAvatar(int index);
    void SetProfile();
    void SetProfileData();
    void firsttimeprofile();
    void shopbutton(int index);
    void SetCoinsText();
    void rewardComplete_cash();
    void rewardComplete_diamonds();
    void getcash() {}
    void getdiamonds() {}
    void ShowRewardedVideo() {}
    void DisableRewardedVideo();
    void rateUs();
    void moreGamesLink();
    void privacyLink();
    void showSuite();
    void frommainscene();

    // The panel switch of `op` from the current state: new state and panel changes. Returns
    // false when the table has no row for it (nothing changes).
    bool switch_panels(PanelOp op);
    // The gun shop's start after a trial run: back to the level selection and on to the shop.
    void reopen_gun_shop_after_trial();

    // The win/loss ratio text of the statistics view for these counts ("66%").
    static std::string win_ratio_text(int wins, int losses);

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    void first_run();
    void apply_settings();
    void show_avatar_picture(int index);
    // The saved "avatar" as an index into `avatars` (clamped, logged when it is not one).
    int read_avatar() const;
    Routine particle_cycle();
};

inline Ref<MainMenuManager> MainMenuManager::_instane;

}  // namespace sp
