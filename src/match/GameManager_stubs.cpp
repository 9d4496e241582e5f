// The director's sound and settings steps in their first versions: the instruction hide, the
// auto-fire suggestion, muting, and the background sounds and voice-overs.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "store/saved_store.h"

namespace sp {

namespace {

constexpr float kAmbientRepeat = 30.0f;
constexpr float kVoiceOverDelay = 2.0f;

// Entry 0 of a background list is never played: a uniform pick from 1..count-1, or -1.
int background_pick(const std::vector<AudioClip>& clips) {
    if (clips.size() < 2) return -1;
    return rng().range(1, static_cast<int>(clips.size()));
}

}  // namespace

void GameManager::instructionpnloff() {
    set_shown(instructionpnl, false);
    set_shown(controls, true);
    letsgosoundfun();
}

void GameManager::letsgosoundfun() {
    if (axtrasound) axtrasound->clip = letsgosound;
    play_once(letsgosound);
}

Routine GameManager::auto_shoot_suggestion(float delay) {
    co_await seconds(delay);
    set_shown(autoshootPanel, true);
    set_shown(autoShootpointer, true);
    time().set_time_scale(0.0f);
}

void GameManager::MuteAllAudios() {
    for (AudioSource* source : scene().find_objects_of_type<AudioSource>())
        source->mute = true;
    for (GameObject* enemy : scene().find_objects_with_tag("Enemy"))
        enemy->set_active(false);
}

void GameManager::extrasoundsfun() {
    if (gamestopped) return;  // the chain ends once the match is decided
    if (const int pick = background_pick(extrasoundsclip); pick > 0) {
        const AudioClip& clip = extrasoundsclip[static_cast<size_t>(pick)];
        if (axtrasound) axtrasound->clip = clip;
        play_once(clip);
    }
    invoke("extrasoundsfun", kAmbientRepeat, [this] { extrasoundsfun(); });
}

void GameManager::voiceoversfun() {
    if (gamestopped) return;
    invoke("voiceovers", kVoiceOverDelay, [this] {
        const int pick = background_pick(voicovers);
        if (pick < 1 || !myaudio) return;
        const AudioClip& clip = voicovers[static_cast<size_t>(pick)];
        myaudio->clip = clip;
        myaudio->play_one_shot(clip);
    });
}

void GameManager::deathsoundfun() {
    play_once(deathsound);
}

void GameManager::play_once(const AudioClip& clip) {
    if (myaudio && myaudio->is_active_and_enabled()) myaudio->play_one_shot(clip);
}

}  // namespace sp
