#pragma once
// The match director: the one component that runs a gameplay scene. It reads the menu's
// choices, switches on the map and level, places the player, spawns the level bots, keeps the
// kill objective and the team points, shows the streaks and decides when the match is over.
//
// Every configured reference is a public field the scene builder fills; an empty one is
// skipped. Implementation: GameManager.cpp (start, map and level set-up, cutscene),
// GameManager_score.cpp (objective, points, streaks, HUD texts, per-frame step),
// GameManager_spawn.cpp (level bots), GameManager_end.cpp (win, loss, team deathmatch end,
// exits), GameManager_rewards.cpp (prizes and doubling), GameManager_consumables.cpp (medkits,
// health bar, notices) and GameManager_stubs.cpp (sounds, settings).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "match/LevelController.h"
#include "match/PlayerSpawnPoints.h"
#include "match/SpawnManager.h"
#include "match/level_bot_pools.h"
#include "store/game_mode.h"

namespace sp {

class SpawnManager;
class playerrotate;

// What the medkit animation needs of the first-person kit: its weapon rig (weapon order
// entries that may be selected) and its player health. The kit's rig component implements it;
// the director reaches it through its configured `kitRig`. Without one the director reads the
// player controller's hit points and skips the weapon and invulnerability steps.
class KitMedkitRig {
  public:
    virtual ~KitMedkitRig() = default;
    virtual float hit_points() const = 0;
    virtual void add_hit_points(float amount) = 0;
    virtual int current_weapon() const = 0;
    virtual void set_weapon_allowed(int order_entry, bool allowed) = 0;
    virtual void select_weapon(int order_entry) = 0;
    virtual void set_invulnerable(bool invulnerable) = 0;
};

class GameManager : public Component {
  public:
    static Ref<GameManager> instance;  // the live director; set in awake when empty
    // Headshots of the current campaign or minigun match; cleared at its end and on every exit.
    static inline int headshotLvlScore = 0;

    // ---- Match state ----
    int currentLevel = 0;  // level index of this match
    Ref<LevelController> level;
    int maxEnemies = 0;      // kill target, also the cap on level bots created
    int objectiveCount = 0;  // 100 x kills (campaign and minigun)
    int levelBasedKills = 0;
    int activeEnemies = 2;  // level bots started at once; the level band may replace it
    int spawnedEnemies = 0;
    bool isTdm = false;
    int totalScore = 200;  // team points that win a team deathmatch
    int playerScore = 0;
    int enemyScore = 0;
    int userPoints = 0;   // kills by the player's team
    int enemyPoints = 0;  // kills by the enemy team
    int headShots = 0;    // team deathmatch
    int killStreak = 0;   // the bots add 1 per kill; the player's death sets 0
    int matchMaxStreak = 0;
    bool autoShoot = false;
    bool issniper = false;  // set by the sniper rifle; suppresses the auto-fire suggestion
    bool zerobullats = false;
    bool gamestopped = false;
    bool loosed = false;
    bool donotgivereward = false;
    int medKitsLeft = 0;
    int wincoins = 0;
    int wingems = 0;
    int rewardNum = 0;
    int pointsScored = 0;
    std::string isrewardclaimed = "notclaimed";
    float maxHealth = 400;
    float playerHealth = 400;
    std::shared_ptr<AsyncOperation> asyncLevelLoad;  // set by the loading routine
    Ref<GameObject> PlayerStartingPos;
    std::vector<Ref<GameObject>> spawnPoints;  // team deathmatch player spawn points
    RoutineHandle autoshootCoroutin;           // the running auto-fire suggestion

    // ---- Player and cameras (the scene sets these) ----
    Ref<GameObject> _activePlayer;  // carries the playercontroller
    Ref<GameObject> playercamera;
    Ref<GameObject> playerpos;  // cutscene start point
    std::vector<Ref<GameObject>> playerSpawnPoint;
    Ref<PlayerSpawnPoints> currentSpawnPoints;  // team deathmatch
    Ref<GameObject> playerbody;

    // ---- Map ----
    std::vector<Ref<GameObject>> maps;  // campaign: by map 1..5; team deathmatch: by 0..4
    Ref<GameObject> mapLevels;          // carries the LevelController
    std::vector<Ref<GameObject>> enemySpawnPoints;
    std::vector<Prefab> Enemies;
    std::vector<Prefab> pickupsPrefabs;
    std::vector<Prefab> ammos_pack;
    Prefab vfxScreen;
    Ref<SpawnManager> currentSpawn;
    // How level bots are reused; without it a body is destroyed and its copy built again.
    BotReuse botReuse;

    // ---- First-match cutscene ----
    Ref<GameObject> cutscene;
    Ref<Animator> girlsanimator;
    Prefab runnerenemy;
    std::vector<Ref<GameObject>> enemypos;
    std::vector<Ref<GameObject>> objectstoon;
    Ref<GameObject> UItoof;
    Ref<GameObject> gun;

    // ---- Heads-up display ----
    Ref<GameObject> controls;
    Ref<GameObject> controlsUI;
    Ref<GameObject> cf2_penal;  // the touch-control panel
    Ref<GameObject> crosshair;
    Ref<GameObject> minimap;
    Ref<GameObject> instructionpnl;
    Ref<Text> Instructions;
    Ref<Text> rewardtxt;
    Ref<Text> levelNumber;
    Ref<Text> objcount;
    Ref<Text> ammo_text;
    Ref<GameObject> changeguntext;
    Ref<Text> picked_ammo_text;
    Ref<GameObject> grnadebutton;
    Ref<Text> granedcount;
    Ref<Text> grenadeTextCount;
    Ref<GameObject> healthPanel;
    Ref<Image> healthSlider;
    Ref<GameObject> healthbtn;
    Ref<GameObject> kill_Streak_Obj;  // its first child carries the streak Text
    Ref<GameObject> headShotImage;
    Ref<GameObject> KillShotImage;
    Ref<GameObject> killNameText;
    Ref<Text> killTextName;
    Ref<GameObject> respawnImage;

    // ---- Team deathmatch display ----
    Ref<GameObject> tdmScore;
    Ref<Text> tdmCurrentStatus;
    Ref<Text> playerPointsText;
    Ref<Text> enemyPointsText;
    Ref<Animator> playerPointsAnim;  // state "OurScore"
    Ref<Animator> enemyPointsAnim;   // state "Them"
    Ref<GameObject> levelis_tdm;
    Ref<GameObject> level_points_tdm;

    // ---- Match end panels ----
    Ref<GameObject> victorypenal;
    Ref<GameObject> rewardPanel;
    Ref<Text> rewardText;
    Ref<GameObject> gameLoosePanel;
    Ref<GameObject> gameWinPanelTDM;
    Ref<GameObject> gameLoosePanelTDM;
    Ref<GameObject> gameWinPanel;
    // Prize images: 0 grenade, 1 medkit, 3 grenade and medkit; 2 is used by the doubling.
    std::vector<Ref<GameObject>> rewardsImg;
    // Campaign and minigun result texts.
    Ref<Text> coinsin_win;
    Ref<Text> rewardLvl;
    Ref<Text> headShotsBonusLvl;
    Ref<Text> killsLvl;
    Ref<Text> headshotsLvl;
    Ref<Text> headShotsBonusLvlLose;
    Ref<Text> killsLvlLose;
    Ref<Text> headshotsLvlLose;
    // Team deathmatch result texts.
    Ref<Text> playerPointsTextWin;
    Ref<Text> playerPointsTextLose;
    Ref<Text> headshotTextWin;
    Ref<Text> headshotTextLose;
    Ref<Text> enemyPointsTextWin;
    Ref<Text> enemyPointsTextLose;
    Ref<Text> enemykillValues;
    Ref<Text> enemykillValuesLose;
    Ref<Text> enemyScoreValue;
    Ref<Text> enemyScoreValueLose;
    Ref<Text> playerScoreValue;
    Ref<Text> playerScoreValueLose;
    Ref<Text> battleRewards;
    // Marks shown once a doubling was taken.
    Ref<GameObject> double_coins;
    Ref<GameObject> double_gems;
    Ref<GameObject> double_reward;

    // ---- Consumables ----
    int currentWeapon = 0;        // weapon to return to after the medkit animation
    Ref<GameObject> medKitPanel;  // shown when no medkit can be used (pauses the game)
    Ref<GameObject> healtFullPopup;
    Ref<GameObject> healthPickedPopUp;
    Ref<GameObject> medKitPickupPopUp;
    Ref<GameObject> coinPickupPanel;
    Ref<GameObject> healParticles;
    Ref<Component> kitRig;  // the first-person kit's rig; must implement KitMedkitRig

    // ---- Settings ----
    Ref<Toggle> autoshottoggle;
    Ref<GameObject> autoshootPanel;
    Ref<GameObject> autoShootpointer;

    // ---- Pause (the scene sets these) ----
    Ref<GameObject> pausePanel;
    Ref<GameObject> pausePanelTDM;
    Ref<Text> playerPointsTextPause;
    Ref<Text> enemyPointsTextPause;
    Ref<Text> headshotTextPause;
    Ref<playerrotate> rotaterforsenstivity;  // the player body's yaw look
    Ref<GameObject> MissionDialogue;

    // ---- Sound ----
    Ref<AudioSource> gameMusic;
    std::vector<AudioClip> inGameMusic;  // 0 team deathmatch, 1 campaign and minigun
    Ref<AudioSource> clicksound;
    Ref<AudioSource> streakSource;
    std::vector<AudioClip> streakSounds;  // at streaks 3, 4 and 5
    Ref<AudioSource> myaudio;             // found on the director's object in awake
    Ref<AudioSource> axtrasound;
    Ref<AudioSource> pickupsound;
    std::vector<AudioClip> voicovers;        // entry 0 is never played
    std::vector<AudioClip> extrasoundsclip;  // entry 0 is never played
    AudioClip letsgosound;
    AudioClip deathsound;

    // ---- Loading screen ----
    Ref<GameObject> LoadingDailog;
    Ref<Image> loadingBar;
    Ref<Text> loadingText;
    Ref<Text> loadinginstructiontxt;
    std::vector<std::string> loadingtexts;

    // ---- Held for the weapons (the director does not use them) ----
    Ref<GameObject> zoomer_hideer_image;
    Ref<GameObject> sniper1scoper;
    Ref<GameObject> sniper2scope;
    bool grenadechal_gya = false;  // an explosion is active: head hits are not headshots
    Ref<GameObject> FireButtons;
    Ref<GameObject> AimingDirection;

    // ---- Reports from the guns, the bots and the player ----
    void UpdateAmmoText(int bulletsLeft, int ammo);
    void UpdateObjective();
    void AddEnemiesKilled();
    void AddPlayerKilled();
    void AddHeadShots();
    void CheckKillStreak();
    void Death();
    void SetKillNameText(const std::string& name);
    // Requests one level bot after `time` seconds of scaled time.
    void SpawnEnemy(float time);
    // The copies of a level bot template (for tests); null when none were built for it.
    const PrefabPool* LevelBotPool(const Prefab& bot) const { return level_bots_.pool_of(bot); }
    void ReducePlayerHealth(float damage);
    void voiceoversfun();
    void deathsoundfun();
    void letsgosoundfun();  // the start cue, when the instruction panel closes
    void UpdateGrenadeText() {}
    void UpdateMedkitCount() {}

    // ---- Steps of the match ----
    void UpdateScore();
    void CheckTDMScore();
    void SetMap();
    void SetLevelData();
    void activateNewPlayer();
    void afterctutscene();
    void instructionpnloff();
    void victoryon();
    void victroryoff();
    void TDMGameWin();
    void TDMGameLoose();
    void GameEnd();
    void MuteAllAudios();
    void extrasoundsfun();

    // ---- Pause and settings (GameManager_settings.cpp) ----
    void Pause();
    void Resume();
    void soundslider(float sound);
    void musicslider(float sound);
    void senstivityslider(float sound);
    void AutoShootSettings(bool setAutoShoot);
    void ResumeAllAudios();
    void soundoffer();
    void DisableMissionDIalogue();

    // ---- Match end buttons ----
    void ClaimReward();
    void windoublcoins();
    void rewarddoublegems();
    void windoublereward();
    void gameloose_coins_double();
    void gameloose_gems_double();
    void looserewarddouble();
    void offscene();
    void Next_Level();
    void Restart();
    void Home();
    void rewardcheck();
    // Named for rewarded videos; they perform no action.
    void win_double_coins() {}
    void win_double_gems() {}
    void win_double_reward() {}
    void loose_double_coins() {}
    void loose_double_gems() {}
    void loose_double_reward() {}
    void ShowRewardedVideoFor2xCoins() {}

    // ---- Consumables ----
    void useMedKit();
    void healthup();
    void CloseMedKitPopup();
    void WatchRewardedVideoForMedKit() {}
    void MedkitRewardComplete();
    void healthPickedUp();
    void MedkitPicked();
    void CoinPicked();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    // Routines.
    Routine RewardPanel();
    Routine GameLoose(float time);
    Routine win_routine(float delay);
    Routine loading_routine(std::string scene_name);
    Routine medkit_animation();
    Routine spawn_level_bots();
    Routine spawn_after(float time);
    Routine auto_shoot_suggestion(float delay);

    // Start-up steps.
    bool first_match_cutscene() const;
    void start_cutscene();
    void start_common();
    void start_tdm();
    void start_level(GameMode mode);
    void apply_volumes();

    // Level data with the fallbacks for a missing controller or entry.
    LevelController* level_data();
    int level_points(int index);
    std::string kill_instructions();
    void show_map(int index, const char* numbering);
    void send_level_start_events();
    void play_music(int track);
    void play_once(const AudioClip& clip);
    void update_loading_bar();

    // Match end steps (GameManager_end.cpp, GameManager_rewards.cpp).
    void draw_prize();
    void raise_unlock_key();
    void pay_win();
    void send_end_events(bool won);
    void show_interstitial();
    void close_for_exit();
    void leave_to(std::string scene_name);
    void show_loading_hint();
    void play_click();
    void unfreeze_for(float seconds);
    // Consumables (GameManager_consumables.cpp).
    KitMedkitRig* kit_rig();
    float player_hit_points();
    void add_player_hit_points(float amount);
    void hide_pickup_notices();

    // The level bots' copies (GameManager_spawn.cpp).
    void reserve_level_bots();
    void reserve_runners();
    LevelBotPools level_bots_;

    bool warned_no_level_ = false;
    bool warned_no_spawn_ = false;
    bool warned_async_ = false;
    bool warned_kit_rig_ = false;
    bool leaving_ = false;            // an exit has started its loading screen
    bool objective_reached_ = false;  // published once; later kills only count
    bool player_down_ = false;        // the campaign's one death, published once
};

inline Ref<GameManager> GameManager::instance;

}  // namespace sp
