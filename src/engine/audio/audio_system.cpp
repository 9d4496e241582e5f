/*
 * Runs the end of each audio frame: the listener takes the main camera's position, sources
 * advance, and only then are their voices gathered and mixed, so the mix reflects this frame's ear
 * and time.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/camera.h"

namespace sp {

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    std::erase(sources_, &source);
}

std::vector<AudioVoice> AudioSystem::voices(const AudioListener& listener) const {
    std::vector<AudioVoice> out;
    for (const AudioSource* s : sources_)
        s->append_voices(out, listener);
    return out;
}

void AudioSystem::end_frame() {
    Engine& engine = scene_.engine();
    AudioListener& listener = engine.service<AudioListener>();
    const float dt = engine.time().unscaled_delta_time();
    // Without a main camera the ear is not set this frame.
    if (const Camera* ear = Camera::main(scene_))
        listener.set_ear(ear->transform().position(), ear->transform().rotation());
    // The index and fresh size() keep the loop valid if the list grows while a source advances.
    for (size_t i = 0; i < sources_.size(); ++i)
        sources_[i]->advance(dt, listener);
    sounding_.clear();
    for (const AudioSource* s : sources_)
        s->append_voices(sounding_, listener);
    listener.backend().mix(sounding_, dt);
}

}  // namespace sp
