/*
 * Turns the player's choice of mode and map into the state a match starts from. Buttons, arrows
 * and the restore at start all end in the same choosing methods, which update the statics, the
 * saved values, the marks on screen and the analytics together. Modes open by a saved count, and
 * an opened mode is then remembered by a flag of its own. The mode and map have to be settled
 * before mapNext, because the level buttons it leads to are built from both.
 */
#include "frontend/LevelSelection.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/GunSelection.h"
#include "frontend/MainMenuManager.h"
#include "frontend/menu_choice.h"
#include "services/analytics.h"
#include "store/keys.h"
#include "store/map_table.h"
#include "store/mode_numbers.h"
#include "store/saved_store.h"

namespace sp {

namespace {

// The two names under which one map is reported, for the progression event and for the plain
// event.
struct MapEvents {
    std::string_view progression;
    std::string_view event;
};

// By map number - 1.
constexpr std::array<MapEvents, MapCount> kMapEvents = {{
    {"War Streets", "WarStreets"},
    {"Terror Slums", "TerrorSlums"},
    {"Sand Trap", "SandTrap"},
    {"Egyption", "Egyption"},
    {"Dust Map", "DustMap"},
}};

void send(std::string_view progression, std::string_view event) {
    Analytics& analytics = engine().service<Analytics>();
    analytics.progression_event(ProgressionStatus::Start, progression);
    analytics.log_event(event);
}

// Hides all the marks first, so an index without a mark leaves none shown.
void show_only(const std::vector<Ref<GameObject>>& marks, int index) {
    for (const Ref<GameObject>& mark : marks)
        set_shown(mark, false);
    if (GameObject* mark = entry_at(marks, index)) mark->set_active(true);
}

// Before the first match only map 1 can be picked.
bool only_first_map() {
    return store::read_int(keys::FirstTimeMode0) == 1;
}

}  // namespace

void LevelSelection::reset_statics() {
    currentMode = GameMode::Campaign;
    currentMap = 0;
    currentLevel = 0;
    unlockLevels = 0;
    _instance.reset();
}

// Registered on creation rather than at start: the main menu's return from a match reaches
// the level selection during its own start.
void LevelSelection::awake() {
    _instance = this;
}

void LevelSelection::on_destroy() {
    // Clears only its own registration; another level selection that has taken over _instance in
    // the meantime stays registered.
    if (_instance.get() == this) _instance.reset();
}

void LevelSelection::start() {
    _instance = this;
    if (only_first_map()) {
        for (const Ref<Button>& button : mapbuttons)
            if (button) button->interactable = false;
        // The scene's other map buttons were just switched off, which leaves the first as the only
        // one to press.
        if (!mapbuttons.empty() && mapbuttons[0]) mapbuttons[0]->interactable = true;
    } else {
        for (const Ref<GameObject>& lock : buttonchildbtn)
            set_shown(lock, false);
    }
    // Can run before unlock_modes because mode_unlocked also looks at the count itself: with saved
    // mode 1, a count of 4 and no flag yet, team deathmatch is restored, and the flag is written
    // right after.
    restore_mode();
    unlock_modes();
    if (store::read_int(keys::FirstTimeLevelSelection) == 0) {
        // The saved map counts from 0 and SelectMap from 1, so a saved 2 selects map 3.
        SelectMap(read_choice(keys::CurrentMap, 0, 0, MapCount - 1) + 1);
    } else {
        // While the flag is not 0 the saved map is passed over for map 1. Clearing the flag lets
        // the next start use the saved one.
        SelectMap(1);
        prefs().set_int(keys::FirstTimeLevelSelection, 0);
    }
}

// Either the stored flag or the count is enough: a count of 4 opens team deathmatch and 9 opens
// the minigun mode. With the flag at 1 a mode stays open whatever the count says.
bool LevelSelection::mode_unlocked(GameMode game_mode) {
    const int wins = prefs().get_int(keys::UnlockMode);
    switch (game_mode) {
        case GameMode::Campaign:
            return true;
        case GameMode::TDM:
            return prefs().get_int(keys::TdmUnlocked) == 1 || wins > 3;
        case GameMode::MinigunFuryMode:
            return prefs().get_int(keys::GunGameUnlocked) == 1 || wins > 8;
    }
    return false;
}

void LevelSelection::restore_mode() {
    // Uses the menu's numbering, not the order of GameMode: 0 campaign, 1 team deathmatch, 2
    // minigun.
    const int saved = read_choice(keys::Mode, 0, 0, 2);
    if (saved == 1 && mode_unlocked(GameMode::TDM)) {
        TeamDeathMatchMode();
    } else if (saved == 2 && mode_unlocked(GameMode::MinigunFuryMode)) {
        MiniGunFuryMode();
    } else {
        if (saved != 0)
            log("LevelSelection: saved mode ", saved, " is still locked; using campaign");
        // Also the fallback for a mode that is still locked. It goes through hand_over_mode, so
        // the saved mode is overwritten with campaign.
        CampaignMode();
    }
}

// Writes the flags first and reads them back below, so a count that has just passed its limit
// opens the button in the same call. It only opens: a mode without its flag keeps the button and
// overlay as the scene set them.
void LevelSelection::unlock_modes() {
    const int wins = prefs().get_int(keys::UnlockMode);
    if (wins > 3 && prefs().get_int(keys::TdmUnlocked) == 0) prefs().set_int(keys::TdmUnlocked, 1);
    if (wins > 8 && prefs().get_int(keys::GunGameUnlocked) == 0)
        prefs().set_int(keys::GunGameUnlocked, 1);
    if (prefs().get_int(keys::TdmUnlocked) == 1) {
        if (tdmmode) tdmmode->interactable = true;
        set_shown(tdm_locked_btn, false);
    }
    if (prefs().get_int(keys::GunGameUnlocked) == 1) {
        if (gungamemode) gungamemode->interactable = true;
        set_shown(gun_game_btn, false);
    }
}

void LevelSelection::hand_over_mode(GameMode game_mode) {
    currentMode = game_mode;
    prefs().set_int(keys::Mode, saved_mode_from_game_mode(game_mode));
}

// Both copies must change together, as the quick gun screen loads by the static and the gun shop
// by the saved value. Map 3 is kept as 3 in currentMap and as 2 in the preferences.
void LevelSelection::hand_over_map(int map) {
    currentMap = map;
    prefs().set_int(keys::CurrentMap, saved_map_from_current(map));
}

void LevelSelection::choose_mode(GameMode game_mode, int menu_mode, std::string_view progression,
                                 std::string_view event) {
    hand_over_mode(game_mode);
    // Kept beside currentMode because ModeNext and the selector marks go by the menu's numbering.
    mode = menu_mode;
    show_only(selectorMode, menu_mode);
    send(progression, event);
}

void LevelSelection::CampaignMode() {
    choose_mode(GameMode::Campaign, 0, "Compaign Mode Selected", "CompaignModeSelected");
}

void LevelSelection::MiniGunFuryMode() {
    choose_mode(GameMode::MinigunFuryMode, 2, "Machine Gun", "MachineGun");
}

void LevelSelection::TeamDeathMatchMode() {
    choose_mode(GameMode::TDM, 1, "Team Death Match", "TeamDeathMatch");
    // With the flag left set, SelectGun on the quick gun screen would go back to the main menu
    // instead of starting the line-up.
    MainMenuManager::isStoreClicked = false;
}

void LevelSelection::ModeNext() {
    if (MainMenuManager* menu = MainMenuManager::_instane.get())
        menu->switch_panels(PanelOp::ModeNext);
    // Team deathmatch skips the level panel and goes straight on to the shop.
    if (mode == 1)
        if (GunSelection* shop = GunSelection::ins.get()) {
            shop->gunselectionstartingthings();
            shop->startwalyfunction();
        }
}

void LevelSelection::SelectMap(int mapNo) {
    // Everything below relies on this range: mapNo - 1 indexes kMapEvents without a further check,
    // and maps 1..5 give entries 0..4.
    mapNo = clamp_choice(mapNo, 1, MapCount, "map");
    for (const Ref<GameObject>& mark : glowing_map)
        set_shown(mark, false);
    show_only(selectorMap, mapNo - 1);
    hand_over_map(mapNo);
    // The texts are indexed by the map number itself, so five maps need six entries. When the list
    // is too short the previous text stays.
    if (mapNo < static_cast<int>(mapinfo.size()))
        set_text(mapinformation, mapinfo[static_cast<size_t>(mapNo)]);
    if (GameObject* glow = entry_at(glowing_map, mapNo - 1)) glow->set_active(true);
    const MapEvents& names = kMapEvents[static_cast<size_t>(mapNo - 1)];
    send(names.progression, names.event);
}

void LevelSelection::mapbtnnext() {
    // The arrows must not get round the first-match lock of the map buttons.
    if (only_first_map()) return SelectMap(1);
    // Wraps at the end: 4 goes to 5 and 5 to 1. From 0, before any choice, it gives 1.
    currentMap = currentMap > 4 ? 1 : currentMap + 1;
    SelectMap(currentMap);
}

void LevelSelection::mapbtnprvious() {
    if (only_first_map()) return SelectMap(1);
    // Wraps the other way: 3 goes to 2, while 1 and 0 both go to 5.
    currentMap = currentMap < 2 ? 5 : currentMap - 1;
    SelectMap(currentMap);
}

void LevelSelection::mapNext() {
    MainMenuManager* menu = MainMenuManager::_instane.get();
    if (menu) {
        menu->switch_panels(PanelOp::mapNext);  // rebuilds the level buttons on the way
    } else if (currentMode != GameMode::TDM) {
        // With no main menu to switch panels, the level buttons are rebuilt directly; team
        // deathmatch has no use for them.
        CheckLockedLevels();
    }
}

}  // namespace sp
