// The end of a match: the victory banner, the win and loss routines, the team deathmatch
// results, and the three exits with their loading screen.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/LevelSelection.h"
#include "match/GameManager.h"
#include "match/SpawnManager.h"
#include "match/match_events.h"
#include "services/advertising.h"
#include "services/analytics.h"
#include "services/analytics_names.h"
#include "store/saved_store.h"

namespace sp {

namespace {

constexpr int kLastLevelIndex = 59;
constexpr float kLossMuteDelay = 5.0f;
constexpr float kLoadingWait = 4.0f;
constexpr const char* kMenuScene = "MainMenu";

// The win panel's next-level control: the descendant at child indices 0, 7, 0, 0.
GameObject* next_level_control(GameObject* panel) {
    Transform* node = panel ? &panel->transform() : nullptr;
    for (int index : {0, 7, 0, 0}) {
        if (!node) return nullptr;
        node = node->child(index);
    }
    return node ? &node->game_object() : nullptr;
}

}  // namespace

void GameManager::victoryon() {
    gamestopped = true;
    set_shown(victorypenal, true);
    if (gameMusic) gameMusic->stop();
    set_shown(cf2_penal, false);
    set_shown(minimap, false);
}

void GameManager::victroryoff() {
    set_shown(victorypenal, false);
}

// The unlocks are counted on the frame the win pays, not before the wait: the store commits
// once per frame, and a win half saved (unlocked but unpaid) must never be left on disk.
Routine GameManager::win_routine(float delay) {
    if (delay > 0.0f)
        co_await seconds(delay);
    else
        co_await next_frame();
    store::add_int(keys::UnlockMode, 1);
    raise_unlock_key();
    pay_win();
}

void GameManager::raise_unlock_key() {
    const GameMode mode = LevelSelection::currentMode;
    if (mode != GameMode::Campaign && mode != GameMode::MinigunFuryMode) return;
    if (LevelSelection::currentLevel > kLastLevelIndex) {
        // No level after the last one: the next-level exit goes away instead.
        if (GameObject* next = next_level_control(gameWinPanel.get())) next->set_active(false);
        return;
    }
    const int map = LevelSelection::currentMap;
    if (map < 1 || map > 5) {
        log("GameManager: map ", map, " is not 1..5; no unlock key raised");
        return;
    }
    store::add_int(keys::unlock_levels(map, mode), 1);
}

void GameManager::pay_win() {
    time().set_time_scale(0.0f);  // the game freezes behind the panel
    set_shown(gameWinPanel, true);
    wincoins = rng().range(1000, 2000);
    wingems = rng().range(3, 8);
    const int reward = wincoins + 100 * headshotLvlScore;
    const int coins = store::add_int(keys::Coins, reward);
    const int gems = store::add_int(keys::Gems, wingems);
    set_text(coinsin_win, to_text(reward));
    pointsScored = reward;
    log("Reward Coins : ", coins);
    log("Reward gems : ", gems);
    set_text(rewardLvl, to_text(reward));
    set_text(headShotsBonusLvl, to_text(50 * headshotLvlScore));
    set_text(killsLvl, to_text(levelBasedKills));
    set_text(headshotsLvl, to_text(headshotLvlScore));
    headshotLvlScore = 0;
    if (prefs().get_float(keys::PlayerLevel) < 1.0f) store::add_float(keys::PlayerLevel, 0.02f);
    store::add_int(keys::LevelsCompleted, 1);  // the menu's rate prompts count these
    show_interstitial();
    send_end_events(true);
}

Routine GameManager::GameLoose(float time) {
    gamestopped = true;
    loosed = true;
    match_events::publish(match_events::Loss);
    co_await seconds(time);
    invoke("MuteAllAudios", kLossMuteDelay, [this] { MuteAllAudios(); });
    set_shown(gameLoosePanel, true);
    set_text(headShotsBonusLvlLose, to_text(50 * headshotLvlScore));
    set_text(killsLvlLose, to_text(levelBasedKills));
    set_text(headshotsLvlLose, to_text(headshotLvlScore));
    headshotLvlScore = 0;
    show_interstitial();
    send_end_events(false);
}

void GameManager::TDMGameWin() {
    match_events::publish(match_events::Win);
    store::add_int(keys::TdmWins, 1);
    const int coins = store::add_int(keys::Coins, 2000);
    const int gems = store::add_int(keys::Gems, 10);
    pointsScored = 2000;
    set_text(coinsin_win, to_text(2000));
    log("Reward Coins : ", coins);
    log("Reward gems : ", gems);
    GameEnd();
    send_end_events(true);
}

void GameManager::TDMGameLoose() {
    match_events::publish(match_events::Loss);
    store::add_int(keys::TdmLoose, 1);
    GameEnd();
    store::add_int(keys::Gems, 5);
    store::add_int(keys::Coins, 300);
    send_end_events(false);
}

void GameManager::GameEnd() {
    gamestopped = true;
    SpawnManager* spawner = currentSpawn ? currentSpawn.get() : SpawnManager::instance.get();
    if (spawner) spawner->CancelInvokeEnemies();
    pointsScored = 5000 + 50 * headShots;
    for (const Ref<Text>* text : {&playerPointsTextWin, &playerPointsTextLose})
        set_text(*text, to_text(userPoints));
    for (const Ref<Text>* text : {&headshotTextWin, &headshotTextLose})
        set_text(*text, to_text(headShots));
    for (const Ref<Text>* text :
         {&enemyPointsTextWin, &enemyPointsTextLose, &enemykillValues, &enemykillValuesLose})
        set_text(*text, to_text(enemyPoints));
    for (const Ref<Text>* text : {&enemyScoreValue, &enemyScoreValueLose})
        set_text(*text, to_text(enemyScore));
    for (const Ref<Text>* text : {&playerScoreValue, &playerScoreValueLose})
        set_text(*text, to_text(playerScore));
    set_text(battleRewards, to_text(5000 + 50 * headShots));  // shown, not paid
    headShots = 0;
    matchMaxStreak = 0;
    userPoints = 0;
    enemyPoints = 0;
    playerScore = 0;
    enemyScore = 0;
    show_interstitial();
}

void GameManager::send_end_events(bool won) {
    const char* suffix = won ? "Completed" : "Failed";
    const auto names = level_event_names(currentLevel, LevelSelection::currentMap,
                                         game_mode_name(LevelSelection::currentMode), suffix);
    if (!names) {
        log("GameManager: map ", LevelSelection::currentMap, " is not 1..5; no level events");
        return;
    }
    Analytics& analytics = engine().service<Analytics>();
    analytics.progression_event(won ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                names->progression);
    analytics.log_event(names->event);
}

void GameManager::show_interstitial() {
    engine().service<Advertising>().show_interstitial(AdPlacement::PlaceHolder_GamePlay);
}

void GameManager::Next_Level() {
    if (leaving_) return;
    play_click();
    if (isTdm) {
        GameEnd();
    } else {
        LevelSelection::currentLevel += 1;
        headshotLvlScore = 0;
    }
    prefs().set_int(keys::LevelComplete, 1);
    time().set_time_scale(1.0f);
    leave_to(kMenuScene);
}

// The part of leaving a match that the restart and home exits share.
void GameManager::close_for_exit() {
    play_click();
    time().set_time_scale(1.0f);
    if (isTdm)
        GameEnd();
    else
        headshotLvlScore = 0;
}

void GameManager::Restart() {
    if (leaving_) return;
    close_for_exit();
    leave_to(engine().scenes().active_scene_name());
}

void GameManager::Home() {
    if (leaving_) return;
    close_for_exit();
    prefs().set_int(keys::LevelComplete, 0);
    leave_to(kMenuScene);
}

// One exit per match: a second press while the loading screen waits would start a second
// load and, for the next-level exit, skip a level.
void GameManager::leave_to(std::string scene_name) {
    leaving_ = true;
    match_events::publish(match_events::Exit, 0, 0, scene_name);
    // A doubling's pending re-freeze would stop the scaled-time loading wait for good.
    cancel_invoke("offscene");
    show_loading_hint();
    start_routine(loading_routine(std::move(scene_name)));
}

void GameManager::show_loading_hint() {
    if (loadingtexts.empty()) return;
    const int pick = rng().range(0, static_cast<int>(loadingtexts.size()));
    set_text(loadinginstructiontxt, loadingtexts[static_cast<size_t>(pick)]);
}

Routine GameManager::loading_routine(std::string scene_name) {
    set_shown(LoadingDailog, true);
    co_await seconds(kLoadingWait);
    asyncLevelLoad = engine().scenes().load_scene_async(scene_name);
    if (!asyncLevelLoad) log("GameManager: scene '", scene_name, "' could not be loaded");
}

void GameManager::play_click() {
    if (clicksound) clicksound->play();
}

}  // namespace sp
