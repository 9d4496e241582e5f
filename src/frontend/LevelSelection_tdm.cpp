// Team deathmatch's start from the menu: the two teams fill the line-up, the countdown, the
// loading bar and the load of "TDM".
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "store/keys.h"

namespace sp {

namespace {
constexpr float kAllyDelay = 1.5f;   // real seconds between allied rows
constexpr float kEnemyDelay = 1.0f;  // real seconds between enemy rows
constexpr float kBarStep = 0.005f;   // loading bar fill per frame
constexpr int kBarFrames = 200;      // frames from empty to full
constexpr int kLoadingHint = 17;     // the shop's hint shown while "TDM" loads
constexpr const char* kTdmScene = "TDM";
}  // namespace

void LevelSelection::StartTDMGamePlay() {
    set_shown(teamPanel, true);
    if (MainMenuManager* menu = MainMenuManager::_instane.get())
        menu->switch_panels(PanelOp::tdm_lineup);
    start_routine(show_allies());
    start_routine(show_enemies());
}

Routine LevelSelection::show_allies() {
    for (int i = 0; i < MainMenuManager::friendlyBots; ++i) {
        co_await real_seconds(kAllyDelay);
        if (GameObject* row = entry_at(teamAPlayerDataHolder, i)) row->set_active(true);
    }
}

Routine LevelSelection::show_enemies() {
    for (int i = 0; i < MainMenuManager::enemyBots; ++i) {
        co_await real_seconds(kEnemyDelay);
        if (GameObject* row = entry_at(teamBPlayerDataHolder, i)) row->set_active(true);
    }
}

void LevelSelection::playtdmmode() {
    // A second press while the bar fills would load the scene twice.
    if (startloading) return;
    if (loadingBar) loadingBar->set_fill_amount(0.0f);
    loading_frames_ = 0;
    start_routine(countdown());
    startloading = true;
}

Routine LevelSelection::countdown() {
    prefs().set_int(keys::TdmTutorial, 3);
    int counter = 1;
    co_await seconds(1.0f);
    counter -= 1;
    set_text(startTimerText, concat(counter, " Sec..."));
    if (counter <= 0) {
        if (GunSelection* shop = GunSelection::ins.get()) {
            const auto& hints = shop->loading_instruction;
            if (kLoadingHint < static_cast<int>(hints.size()))
                set_text(shop->loading_instruction_text, hints[kLoadingHint]);
        }
        set_shown(LoadingDailog, true);
    }
}

void LevelSelection::update() {
    if (!startloading) return;
    // Counted in frames so that the bar is full after exactly 200 of them.
    loading_frames_ += 1;
    if (loadingBar) loadingBar->set_fill_amount(static_cast<float>(loading_frames_) * kBarStep);
    if (loading_frames_ >= kBarFrames) {
        startloading = false;
        engine().scenes().load_scene(kTdmScene);
    }
}

}  // namespace sp
