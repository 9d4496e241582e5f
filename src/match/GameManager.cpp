// The director's creation, start, map and level set-up and the first-match cutscene.
#include "match/GameManager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/mathf.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "frontend/UITutorial_script.h"
#include "player/playercontroller.h"
#include "services/analytics.h"
#include "services/analytics_names.h"
#include "store/map_table.h"
#include "store/saved_store.h"
#include "weapons/AutoAiming.h"

namespace sp {

namespace {

// Kill target x 100 used when the scene has no level data at all: one kill ends the level,
// so a broken scene still plays to an end.
constexpr int kFallbackLevelPoints = 100;
constexpr float kCutsceneSeconds = 25.3f;

const char* const kCutsceneGift =
    "I am Darev a Spy from special forces. I was on a mission where I was surrounded by "
    "enemies. Zuvudu a special forces officer has saved my life. Thank you Zuvudu for saving "
    "my life. I have a special gift for you and I will work with you as your guide through "
    "these missions.";
const char* const kTdmInstructions =
    "You have to kill maximum enmies in the given time....keep changing all the available "
    "guns, every gun has different features and damage. you will love trying shotgun in "
    "campaign mode";

// Bots started at once for a level index; other indices keep `configured`.
int bots_for_level(int level, int configured) {
    // Both ends belong to their range: index 9 gives 2 bots and index 10 gives 3.
    if (level >= 0 && level <= 9) return 2;
    if (level >= 10 && level <= 19) return 3;
    if (level >= 20 && level <= 60) return 4;
    return configured;
}

// Without rotation the object keeps the way it faces, as the team deathmatch placement wants.
void move_to(GameObject& object, const GameObject& point, bool with_rotation) {
    const Transform& t = point.transform();
    if (with_rotation)
        object.transform().set_position_and_rotation(t.position(), t.rotation());
    else
        object.transform().set_position(t.position());
}

}  // namespace

void GameManager::awake() {
    // The first director to wake becomes the instance; a later one leaves it in place.
    if (!instance) instance = this;
    if (!playerSpawnPoint.empty()) {
        const int pick = rng().range(0, static_cast<int>(playerSpawnPoint.size()));
        // A pick that yields no object keeps the PlayerStartingPos already set.
        if (GameObject* point = entry_at(playerSpawnPoint, pick)) PlayerStartingPos = point;
    }
    // Every match start gives the player two grenades; a trial pays nothing.
    if (prefs().get_int(keys::TryOnce) != 1) store::add_int(keys::GrenadeCount, 2);
    myaudio = get_component<AudioSource>();
    // Room for the kill notice and a bot's name, so that the first kill writes it in place.
    if (killTextName) killTextName->text.reserve(64);
}

// Clears the instance only if it is this object, so destroying a second director does not unhook
// the one in use.
void GameManager::on_destroy() {
    if (instance.get() == this) instance.reset();
}

// Takes one of two paths. The cutscene match returns early and gets the rest of its set-up from
// afterctutscene; other matches go through the common steps, their mode's own set-up and the
// volumes.
void GameManager::start() {
    // Bound before the branch, because the cutscene path takes its runners from level_bots_ too.
    level_bots_.bind(*this, botReuse);
    if (first_match_cutscene()) {
        start_cutscene();
        return;
    }
    start_common();
    switch (LevelSelection::currentMode) {
        case GameMode::TDM:
            start_tdm();
            break;
        case GameMode::MinigunFuryMode:
        case GameMode::Campaign:
            start_level(LevelSelection::currentMode);
            break;
        default:
            log("GameManager: unknown mode ", static_cast<int>(LevelSelection::currentMode),
                "; no level was set up");
            break;
    }
    apply_volumes();
}

// All three conditions must hold. The default of 1 makes a save without the key count as a first
// match.
bool GameManager::first_match_cutscene() const {
    return prefs().get_int(keys::FirstTimeMode0, 1) == 1 &&
           prefs().get_int(keys::CurrentMap) == 0 &&
           LevelSelection::currentMode == GameMode::Campaign;
}

void GameManager::start_cutscene() {
    // Written before the cutscene plays, so leaving half way does not bring it back:
    // first_match_cutscene wants exactly 1.
    prefs().set_int(keys::FirstTimeMode0, 3);
    donotgivereward = true;
    set_shown(playercamera, false);
    set_shown(cutscene, true);
    set_shown(controls, false);
    set_shown(crosshair, false);
    if (gameMusic) gameMusic->stop();
    // The player, the kill target and the level texts wait for this call.
    invoke("afterctutscene", kCutsceneSeconds, [this] { afterctutscene(); });
    reserve_runners();
    // Shown at the end of this match instead of a prize.
    set_text(rewardText, kCutsceneGift);
}

// Steps every match but the cutscene one takes before its mode's own set-up.
void GameManager::start_common() {
    if (auto* tutorial = get_component<UITutorial_script>()) tutorial->set_enabled(true);
    set_text(rewardtxt, "You have to kill  enmies in the given time");
    invoke("instructionpnloff", 4.0f, [this] { instructionpnloff(); });
    set_shown(instructionpnl, true);
    set_shown(controls, false);
    set_shown(playercamera, true);
    set_shown(cutscene, false);
    set_shown(controls, true);
    set_shown(_activePlayer, true);
    if (gameMusic && gameMusic->clip) gameMusic->play();
    if (prefs().get_int(keys::GrenadeCount) >= 1) set_shown(grnadebutton, true);
    invoke("extrasoundsfun", 10.0f, [this] { extrasoundsfun(); });
    prefs().set_float(keys::MuteSound, 1.0f);
    // A scale left at 0 would hold up everything that runs on scaled time; a positive scale is
    // kept as it is.
    if (time().time_scale() <= 0.0f) time().set_time_scale(1.0f);
    autoShoot = prefs().get_int(keys::AutoShoot) == 1;
    if (autoshottoggle) autoshottoggle->set_is_on(autoShoot);
}

void GameManager::start_tdm() {
    set_shown(instructionpnl, true);
    // start_common has just shown the controls, so hiding them has to come after it.
    set_shown(controls, false);
    set_text(Instructions, kTdmInstructions);
    play_music(0);
    isTdm = MainMenuManager::isTdm;
    int map = prefs().get_int(keys::CurrentMap);
    // An index outside the table would leave the match without a map, so a bad saved number falls
    // back to map 0.
    if (map < 0 || map >= MapCount) {
        log("GameManager: saved currentmap ", map, " is not a map (0..", MapCount - 1,
            "); using map 0");
        map = 0;
    }
    show_map(map, "saved currentmap");
    MainMenuManager::tdmPoints = 200;
    totalScore = 200;
    UpdateScore();
    set_shown(healthPanel, false);
    activateNewPlayer();
}

void GameManager::start_level(GameMode mode) {
    // Only the campaign hides the controls again; minigun fury keeps the ones start_common has
    // shown.
    if (mode == GameMode::Campaign) {
        set_shown(instructionpnl, true);
        set_shown(controls, false);
    }
    // Must be set before the next line, since kill_instructions looks up the target by
    // currentLevel.
    currentLevel = LevelSelection::currentLevel;
    set_text(Instructions, kill_instructions());
    if (mode == GameMode::MinigunFuryMode) {
        if (playercamera)
            if (auto* aim = playercamera->get_component<AutoAiming>()) aim->set_enabled(false);
        if (_activePlayer)
            if (auto* player = _activePlayer->get_component<playercontroller>())
                player->hitpoints = 600;
    }
    play_music(1);
    SetMap();
    SetLevelData();
    // Two kits come on top of the saved count, which is not changed here. The saturated add keeps
    // a very large saved count from wrapping round.
    medKitsLeft = add_saturated(prefs().get_int(keys::MedKitCount), 2);
    if (objcount) show_parent(&objcount->game_object());
}

// A kill is worth 100 points, so 1500 points ask for 15 kills; the integer division rounds down,
// so 250 ask for 2.
std::string GameManager::kill_instructions() {
    return concat("kill ", level_points(currentLevel) / 100,
                  "  enemies to complete this level... stay alive in order to move to next "
                  "levels.... keep changing all the available guns, every gun has different "
                  "features and damage. you will love trying shotgun in campaign mode.");
}

void GameManager::apply_volumes() {
    if (gameMusic) {
        // The music has its own saved volume, and ignoring the listener's keeps the MuteSound
        // setting from scaling it a second time.
        gameMusic->set_volume(prefs().get_float(keys::Music));
        gameMusic->ignore_listener_volume = true;
    }
    // MuteSound holds a volume, not a flag: start_common has stored 1 by now, which means full
    // volume.
    engine().service<AudioListener>().set_volume(prefs().get_float(keys::MuteSound));
    if (clicksound) clicksound->ignore_listener_volume = true;
}

void GameManager::play_music(int track) {
    if (!gameMusic) return;
    if (track < 0 || track >= static_cast<int>(inGameMusic.size())) {
        log("GameManager: no inGameMusic entry ", track, "; music not changed");
        return;
    }
    gameMusic->clip = inGameMusic[static_cast<size_t>(track)];
    gameMusic->loop = true;
    gameMusic->play();
}

void GameManager::SetMap() {
    show_map(LevelSelection::currentMap, "currentMap");
}

// The numbering text only tells the log where the index came from; it does not affect which map is
// chosen.
void GameManager::show_map(int index, const char* numbering) {
    GameObject* map = entry_at(maps, index);
    if (!map) {
        log("GameManager: no map object at ", numbering, " ", index, " (", maps.size(),
            " configured); no map shown");
        return;
    }
    // This only switches a map on; one that is already active stays active.
    map->set_active(true);
}

// Looks up the level data on demand: a level already set comes first, then the LevelController on
// mapLevels, which is stored so that later calls find it at once. Gives null when there is
// neither, and callers must check.
LevelController* GameManager::level_data() {
    if (level) return level.get();
    if (mapLevels)
        if (auto* found = mapLevels->get_component<LevelController>()) {
            level = found;
            return found;
        }
    return nullptr;
}

int GameManager::level_points(int index) {
    if (LevelController* data = level_data()) return data->points_for(index, kFallbackLevelPoints);
    // One set-up asks for the points more than once, so the flag limits the message to one per
    // director.
    if (!warned_no_level_) {
        warned_no_level_ = true;
        log("GameManager: no LevelController (level or mapLevels); kill target ",
            kFallbackLevelPoints / 100);
    }
    return kFallbackLevelPoints;
}

void GameManager::SetLevelData() {
    currentLevel = LevelSelection::currentLevel;
    activeEnemies = bots_for_level(currentLevel, activeEnemies);
    if (levelNumber) show_parent(&levelNumber->game_object());
    // A controller on mapLevels replaces whatever level held, and it has to be in place before
    // level_points reads the kill target below.
    if (mapLevels)
        if (auto* data = mapLevels->get_component<LevelController>()) level = data;
    if (_activePlayer) {
        if (PlayerStartingPos) move_to(*_activePlayer, *PlayerStartingPos, true);
        show_parent(_activePlayer.get());
    }
    start_routine(spawn_level_bots());
    maxEnemies = level_points(currentLevel) / 100;
    // Levels count from 0 in the code and from 1 on screen: index 0 shows as LV : 1.
    set_text(levelNumber, concat("LV : ", currentLevel + 1));
    set_text(objcount, concat(" 0 / ", maxEnemies));
    reserve_level_bots();
    if (LevelSelection::currentMode == GameMode::TDM) {
        set_shown(levelis_tdm, true);
        set_shown(level_points_tdm, true);
        if (levelNumber) levelNumber->game_object().set_active(false);
        if (objcount) objcount->game_object().set_active(true);
    }
    send_level_start_events();
}

void GameManager::send_level_start_events() {
    const auto names = level_event_names(currentLevel, LevelSelection::currentMap,
                                         game_mode_name(LevelSelection::currentMode));
    // The names are optional: without them the level still runs and only its start events are
    // skipped.
    if (!names) {
        log("GameManager: map ", LevelSelection::currentMap, " is not 1..5; no level events");
        return;
    }
    Analytics& analytics = engine().service<Analytics>();
    analytics.progression_event(ProgressionStatus::Start, names->progression);
    analytics.log_event(names->event);
}

void GameManager::activateNewPlayer() {
    // Ends up true whatever start_tdm copied from the main menu.
    isTdm = true;
    set_shown(tdmScore, true);
    // When currentSpawnPoints is set, its list replaces the director's own; otherwise spawnPoints
    // is used as it stands.
    if (currentSpawnPoints) spawnPoints = currentSpawnPoints->spawnPoints;
    if (!_activePlayer) return;
    show_parent(_activePlayer.get());
    // Checked before the draw, since an empty list has no index to pick.
    if (spawnPoints.empty()) {
        log("GameManager: no team deathmatch spawn points; the player stays where it is");
        return;
    }
    const int pick = rng().range(0, static_cast<int>(spawnPoints.size()));
    if (GameObject* point = entry_at(spawnPoints, pick)) move_to(*_activePlayer, *point, false);
}

// Second half of the cutscene match's start, run by the timer from start_cutscene. It does a
// reduced form of the set-up that start skipped: a target of one kill, the player's placement, the
// texts and the runners.
void GameManager::afterctutscene() {
    if (gameMusic && gameMusic->clip) gameMusic->play();
    set_shown(controls, true);
    invoke("girlswalk", 5.0f, [this] {
        if (girlsanimator) girlsanimator->play("Walk");
    });
    // One kill wins this match.
    if (LevelController* data = level_data()) {
        // A negative level uses entry 0. A list that is too short grows with entries of 100: with
        // 3 entries and index 5 it becomes 6 long.
        const size_t index = currentLevel < 0 ? 0 : static_cast<size_t>(currentLevel);
        if (index >= data->levelPoints.size()) data->levelPoints.resize(index + 1, 100);
        // 100 points make one kill, so a later level_points call for this level agrees with
        // maxEnemies below.
        data->levelPoints[index] = 100;
    }
    maxEnemies = 1;
    set_text(levelNumber, concat("LV : ", LevelSelection::currentLevel + 1));
    set_text(objcount, concat(" 0 / ", 1));
    if (_activePlayer) {
        // Moved before it is switched on, so the player does not appear at its old place first.
        if (playerpos) move_to(*_activePlayer, *playerpos, true);
        _activePlayer->set_active(true);
    }
    set_shown(cutscene, false);
    set_shown(UItoof, false);
    set_shown(crosshair, true);
    set_shown(playercamera, true);
    // Uses entries 1 and 2 of enemypos; a missing point or an unset runnerenemy means that runner
    // is left out.
    for (int i : {1, 2})
        if (GameObject* point = entry_at(enemypos, i); point && runnerenemy)
            level_bots_.take(runnerenemy, point->transform().position());
    for (const auto& object : objectstoon)
        set_shown(object, true);
    spawnedEnemies += 1;
}

}  // namespace sp
