// The director's pause, volume, sensitivity and automatic-fire settings.
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "player/playerrotate.h"
#include "store/saved_store.h"

namespace sp {

// The zero volume goes to the listener only and is not saved, so Resume can bring back the
// player's level from MuteSound.
void GameManager::Pause() {
    time().set_time_scale(0.0f);
    engine().service<AudioListener>().set_volume(0.0f);
    if (isTdm) {
        // The scores are copied once, as the pause begins; the level panel has no such texts to
        // fill.
        set_text(playerPointsTextPause, to_text(playerScore));
        set_text(headshotTextPause, to_text(headShots));
        set_text(enemyPointsTextPause, to_text(enemyScore));
        set_shown(pausePanelTDM, true);
    } else {
        set_shown(pausePanel, true);
    }
    show_interstitial();
}

void GameManager::Resume() {
    time().set_time_scale(1.0f);
    engine().service<AudioListener>().set_volume(prefs().get_float(keys::MuteSound));
    set_shown(isTdm ? pausePanelTDM : pausePanel, false);
}

// Saves the level as well as applying it, since Resume and ClaimReward both set the listener from
// the saved value.
void GameManager::soundslider(float sound) {
    engine().service<AudioListener>().set_volume(sound);
    prefs().set_float(keys::MuteSound, sound);
    if (gameMusic) gameMusic->ignore_listener_volume = true;  // the music has its own volume
}

void GameManager::musicslider(float sound) {
    if (gameMusic) gameMusic->set_volume(sound);
    prefs().set_float(keys::Music, sound);
}

// The raw slider value is saved and the factor of 10 is applied only to the rotater: 0.5 is stored
// as 0.5 and gives a sensitivityX of 5.
void GameManager::senstivityslider(float sound) {
    prefs().set_float(keys::Sensitivity, sound);
    if (rotaterforsenstivity)
        rotaterforsenstivity->sensitivityX = prefs().get_float(keys::Sensitivity) * 10.0f;
}

void GameManager::AutoShootSettings(bool setAutoShoot) {
    prefs().set_int(keys::AutoShoot, setAutoShoot ? 1 : 0);
    // A suggestion still waiting out its delay would otherwise open the panel and freeze the game
    // after the player has already chosen.
    if (autoshootCoroutin) stop_routine(autoshootCoroutin);
    autoshootCoroutin = {};
    autoShoot = setAutoShoot;
    set_shown(autoshootPanel, false);
    set_shown(autoShootpointer, false);
    // Lifts the freeze that auto_shoot_suggestion sets when it shows the panel.
    time().set_time_scale(1.0f);
}

void GameManager::ResumeAllAudios() {
    for (AudioSource* source : scene().find_objects_of_type<AudioSource>(true))
        source->mute = false;
    // Only active objects can be found by tag, so the hidden enemies stay hidden.
    for (GameObject* enemy : scene().find_objects_with_tag("Enemy"))
        enemy->set_active(true);
}

// MuteAllAudios also deactivates the objects tagged "Enemy", so this call hides enemies as well as
// silencing the scene.
void GameManager::soundoffer() {
    MuteAllAudios();
    if (gameMusic) gameMusic->stop();
}

void GameManager::DisableMissionDIalogue() {
    set_shown(MissionDialogue, false);
    time().set_time_scale(1.0f);
}

}  // namespace sp
