/*
 * Times a trial run of the scene and handles its pause, restart, quit and camera sensitivity. The
 * countdown runs only while the saved trial flag is 1 and awake has armed it; otherwise update
 * returns at once. When time runs out, update opens the panel, mutes the listener and schedules
 * loadscene, which saves the level-complete flag and loads the menu. Pausing works through the
 * time scale, while the sensitivity passes between slider, camera and saved preferences.
 */
#include "match/GameManager1.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "player/playerrotate.h"
#include "store/keys.h"

namespace sp {

namespace {
constexpr float kMenuDelay = 4.0f;
// The menu's name as the trial writes it; the scene list answers to it as well.
constexpr const char* kTrialExitScene = "Mainmenu";
constexpr int kFirstSceneInBuild = 0;

bool trial_running() {
    return prefs().get_int(keys::TryOnce) == 1;
}
}  // namespace

void GameManager1::awake() {
    instance = this;
    if (trial_running()) istescompleted = false;
}

void GameManager1::on_destroy() {
    // A controller that has registered itself since then keeps its place.
    if (instance.get() == this) instance.reset();
}

void GameManager1::update() {
    if (!trial_running() || istescompleted) return;
    if (timeRemaining > 0) {
        timeRemaining -= time().delta_time();
    } else {
        // Runs once, on the update after the time drops to zero or below; istescompleted then
        // stops further passes.
        set_shown(completepenal, true);
        invoke("loadscene", kMenuDelay, [this] { loadscene(); });
        istescompleted = true;
        engine().service<AudioListener>().set_volume(0.0f);
    }
    set_text(timer, countdown_text(timeRemaining));
}

// For example, 75.9 is cut to 75 whole seconds and gives "01:15".
std::string GameManager1::countdown_text(float seconds) {
    // The last subtraction usually overshoots below zero, which would read "-01:-01".
    const int whole = seconds > 0 ? static_cast<int>(std::floor(seconds)) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

void GameManager1::loadscene() {
    if (GameManager* director = GameManager::instance.get())
        set_shown(director->LoadingDailog, true);
    prefs().set_int(keys::LevelComplete, 1);
    scenes().load_scene(kTrialExitScene);
}

void GameManager1::GamePause() {
    time().set_time_scale(0.0f);
    set_shown(pausePanel, true);
}

void GameManager1::GameResume() {
    time().set_time_scale(1.0f);
    set_shown(pausePanel, false);
}

void GameManager1::restart() {
    // Undoes the 0 that GamePause may have left.
    time().set_time_scale(1.0f);
    scenes().load_scene(kFirstSceneInBuild);
}

void GameManager1::ApplicationQuit() {
    engine().application().quit();
}

void GameManager1::SetCameraSensitivity() {
    if (!cameraSensitivitySlider) return;
    const float value = cameraSensitivitySlider->value();
    if (cameraManager) cameraManager->normalSens = value;
    prefs().set_float(keys::CameraSensitivity, value);
}

void GameManager1::LoadCameraSensitivity() {
    if (!cameraSensitivitySlider) return;
    // Default when nothing is saved: the camera's present value, or 3 without a camera.
    const float current = cameraManager ? cameraManager->normalSens : 3.0f;
    cameraSensitivitySlider->set_value(prefs().get_float(keys::CameraSensitivity, current));
}

}  // namespace sp
