// The level buttons of the level selection: locks, completed marks and the chosen level.
#include <limits>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "frontend/child_widgets.h"
#include "frontend/menu_choice.h"
#include "store/keys.h"

namespace sp {

namespace {
// The values are child positions under a level button, so they must match the order of the
// children in the scene.
enum LevelChild { kSelected = 0, kLabel = 1, kAllOpenMark = 2, kLock = 3, kCompleted = 4 };

// Levels count from 0 here, so the last of the 60 is 59.
constexpr int kLastLevel = LevelSelection::kLevelCount - 1;
}  // namespace

// Shows map and level as the player counts them: index 4 on map 2 reads "2-5".
void LevelSelection::set_level_label(int index) {
    if (Button* button = entry_at(levelButtons, index))
        if (auto* label = child_component<Text>(&button->game_object(), kLabel))
            label->text = concat(currentMap, "-", index + 1);
}

void LevelSelection::CheckLockedLevels() {
    // The key depends on map and mode, so both must be chosen before this call.
    const std::string key = keys::unlock_levels(currentMap, currentMode);
    // A count of 60 or more opens every level; a negative or damaged one opens level 1 only.
    unlockLevels = read_choice(key, 0, 0, std::numeric_limits<int>::max());
    const int count = static_cast<int>(levelButtons.size());
    // Puts each button into the locked state first, so that no open button or completed mark is
    // left from another map or mode.
    for (int i = 0; i < count; ++i) {
        Button* button = levelButtons[static_cast<size_t>(i)].get();
        if (!button) continue;
        GameObject& object = button->game_object();
        button->interactable = false;
        set_child_shown(&object, kLock, true);
        object.set_active(false);
        set_child_shown(&object, kCompleted, false);
        set_level_label(i);
    }
    if (unlockLevels < kLevelCount) {
        // unlockLevels is itself an open index, hence the <=: 3 opens indices 0 to 3, and 0 still
        // opens the first level. The second test stops at the buttons the scene really has.
        for (int i = 0; i <= unlockLevels && i < count; ++i) {
            Button* button = levelButtons[static_cast<size_t>(i)].get();
            if (!button) continue;
            button->interactable = true;
            set_child_shown(&button->game_object(), kLock, false);
            set_level_label(i);
            // Opening a level means the one before it was completed. With 3 unlocked, indices 0 to
            // 2 get the mark and 3, the newest, does not.
            if (i >= 1)
                if (Button* before = levelButtons[static_cast<size_t>(i - 1)].get())
                    set_child_shown(&before->game_object(), kCompleted, true);
        }
    } else {
        unlockLevels = kLastLevel;  // for the display only; the saved count stays
        for (int i = 0; i < count; ++i) {
            Button* button = levelButtons[static_cast<size_t>(i)].get();
            if (!button) continue;
            button->interactable = true;
            set_child_shown(&button->game_object(), kAllOpenMark, false);
            // An open level must not wear the lock.
            set_child_shown(&button->game_object(), kLock, false);
            set_level_label(i);
        }
    }
    // Every level of the map is on the (scrolling) panel, locked ones with their lock.
    for (const Ref<Button>& button : levelButtons)
        if (button) button->game_object().set_active(true);
    // Preselects the highest open level, so moving on without a tap plays the newest one.
    SelectLevel(unlockLevels);
}

void LevelSelection::SelectLevel(int levelNo) {
    const int last = static_cast<int>(levelButtons.size()) - 1;
    // The upper limit is the smaller of the last button and the last level: 40 buttons allow up to
    // 39, 70 buttons only up to 59.
    levelNo = clamp_choice(levelNo, 0, last < kLastLevel ? last : kLastLevel, "level");
    // Takes the frame off all the buttons, so the previous choice need not be remembered.
    for (const Ref<Button>& button : levelButtons)
        if (button) set_child_shown(&button->game_object(), kSelected, false);
    // Hands over the level after clamping and still counted from 0. Nothing is saved, so the
    // choice lasts only as long as the process.
    hand_over_level(levelNo);
    if (Button* button = entry_at(levelButtons, levelNo))
        set_child_shown(&button->game_object(), kSelected, true);
}

void LevelSelection::SelectBtnLevel() {
    if (MainMenuManager* menu = MainMenuManager::_instane.get())
        menu->switch_panels(PanelOp::SelectBtnLevel);
    else
        MainMenuManager::isStoreClicked = false;
}

// Stops the buttons from reacting but leaves locks, marks and the chosen level alone.
// CheckLockedLevels makes the open ones usable again.
void LevelSelection::DeactivateAllLevels() {
    for (const Ref<Button>& button : levelButtons)
        if (button) button->interactable = false;
}

void LevelSelection::BackToGunSelection() {
    set_shown(mainMenuPanel, true);
    // The level panel belongs to the main menu object, so without one only the panel above is
    // switched.
    if (MainMenuManager* menu = MainMenuManager::_instane.get())
        set_shown(menu->LevelSelectionpanel, false);
}

}  // namespace sp
