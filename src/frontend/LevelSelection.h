#pragma once
// The menu's mode, map and level selection. It unlocks modes and levels from the saved
// progress, carries the choice into the match through its statics and the saved "mode" and
// "currentmap", and for team deathmatch shows the line-up and loads "TDM" itself. Panels
// switch through the main menu's table.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "store/game_mode.h"

namespace sp {

class LevelSelection : public Component {
  public:
    // Live as long as the process, across scene loads; never saved.
    static inline GameMode currentMode = GameMode::Campaign;
    static inline int currentMap = 0;      // chosen map, 1..5 (0 before any choice)
    static inline int currentLevel = 0;    // 0-based; the next-level exit adds 1
    static inline int unlockLevels = 0;    // highest unlocked level of that map and mode, as read
    static Ref<LevelSelection> _instance;  // the live level selection, set in awake

    static constexpr int kLevelCount = 60;

    // Restores the initial values (tests; there is no in-game reset).
    static void reset_statics();

    int mode = 0;  // the menu's own numbering: 0 campaign, 1 team deathmatch, 2 minigun
    bool startloading = false;

    // Configured by the scene.
    Ref<Button> tdmmode, gungamemode;                       // mode buttons of the two locked modes
    Ref<GameObject> tdm_locked_btn, gun_game_btn;           // their lock overlays
    std::vector<Ref<GameObject>> selectorMode;              // 3 marks, by `mode`
    std::vector<Ref<GameObject>> selectorMap, glowing_map;  // 5 marks each, by map - 1
    std::vector<std::string> mapinfo;                       // by map number; entry 0 unused
    Ref<Text> mapinformation;
    std::vector<Ref<Button>> mapbuttons;
    std::vector<Ref<GameObject>> buttonchildbtn;  // lock marks on the map buttons
    // Level buttons by index; children: 0 selected frame, 1 label, 2 hidden when every level
    // is open, 3 lock icon, 4 completed mark.
    std::vector<Ref<Button>> levelButtons;
    // Team deathmatch line-up and loading.
    Ref<GameObject> teamPanel;
    std::vector<Ref<GameObject>> teamAPlayerDataHolder, teamBPlayerDataHolder;
    Ref<Text> startTimerText;
    Ref<GameObject> LoadingDailog;
    Ref<Image> loadingBar;
    Ref<GameObject> mainMenuPanel;

    void CampaignMode();
    void MiniGunFuryMode();
    void TeamDeathMatchMode();
    void ModeNext();
    void mapbtnnext();
    void mapbtnprvious();
    void SelectMap(int mapNo);
    void mapNext();
    void CheckLockedLevels();
    void SelectLevel(int levelNo);
    void SelectBtnLevel();
    void DeactivateAllLevels();
    void BackToGunSelection();
    void StartTDMGamePlay();
    void playtdmmode();

    // Whether a mode's button can be used (campaign always; the others once unlocked).
    static bool mode_unlocked(GameMode mode);

    // The choices as they travel into a match: the statics and the saved "mode" (menu
    // numbering) and "currentmap" (0..4). The mode, map and level operations store through
    // these, and so does the runner's command-line shortcut to a match.
    static void hand_over_mode(GameMode mode);
    static void hand_over_map(int map);
    static void hand_over_level(int level) { currentLevel = level; }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    void choose_mode(GameMode game_mode, int menu_mode, std::string_view progression,
                     std::string_view event);
    void restore_mode();
    void unlock_modes();
    void set_level_label(int index);
    Routine show_allies();
    Routine show_enemies();
    Routine countdown();

    int loading_frames_ = 0;  // frames the loading bar has filled
};

inline Ref<LevelSelection> LevelSelection::_instance;

}  // namespace sp
