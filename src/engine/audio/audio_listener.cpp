/*
 * Guards the engine-wide audio settings: non-finite input leaves the old value, and the backend is
 * kept non-null because backend() dereferences it. Voices are not stored here but gathered from
 * the scene's audio system on request.
 */
#include "engine/audio/audio_listener.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/util/mathf.h"

namespace sp {

AudioListener::AudioListener(Engine& engine)
    : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

void AudioListener::set_volume(float volume) {
    if (!std::isfinite(volume)) {
        log("AudioListener: bad volume ", volume, ", kept ", volume_);
        return;
    }
    volume_ = clamp01(volume);
}

void AudioListener::set_backend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioListener::set_ear(glm::vec3 position, glm::quat rotation) {
    // A NaN or infinite component makes its dot product non-finite, so one test covers the vector;
    // position and rotation are taken together or not at all.
    if (!std::isfinite(glm::dot(position, position)) ||
        !std::isfinite(glm::dot(rotation, rotation)))
        return;
    ear_position_ = position;
    ear_rotation_ = rotation;
}

std::vector<AudioVoice> AudioListener::voices() const {
    const AudioSystem* system = engine_.scene().find_system<AudioSystem>();
    return system ? system->voices(*this) : std::vector<AudioVoice>{};
}

}  // namespace sp
