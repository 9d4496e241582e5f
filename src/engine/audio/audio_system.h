#pragma once
// The scene's audio driver: advances every enabled source by real time at the end of each
// frame and hands the sounding voices to the backend.
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/scene.h"

namespace sp {

class AudioListener;

class AudioSystem : public SceneSystem {
  public:
    explicit AudioSystem(Scene& scene) : scene_(scene) {
        sources_.reserve(256);  // a scene with pooled bots enables and disables many
        sounding_.reserve(64);
    }

    void add(AudioSource& source);
    void remove(AudioSource& source);
    size_t source_count() const { return sources_.size(); }

    std::vector<AudioVoice> voices(const AudioListener& listener) const;

    void end_frame() override;

  private:
    Scene& scene_;
    std::vector<AudioSource*> sources_;  // enabled ones, in the order they were enabled
    std::vector<AudioVoice> sounding_;   // this frame's voices; kept so a frame allocates nothing
};

}  // namespace sp
