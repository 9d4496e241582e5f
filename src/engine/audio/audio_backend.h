#pragma once
// Where sound goes out. The engine keeps all playback state itself; a backend only renders
// what it is told. The default backend is silent.
#include <cstdint>
#include <span>

namespace sp {

class AudioClip;
class AudioSource;

// One sounding playback: a source's main clip or one of its one-shots.
struct AudioVoice {
    uint64_t id = 0;  // unique per playback, stable while it sounds
    const AudioSource* source = nullptr;
    const AudioClip* clip = nullptr;  // valid during the call only
    float position = 0.0f;            // seconds into the clip
    // Effective: source volume x one-shot scale x listener volume x distance fade; 0 muted.
    float volume = 0.0f;
    float pan = 0.0f;  // -1 left .. 1 right of the ear
    float pitch = 1.0f;
    bool loop = false;
    bool one_shot = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void on_play(const AudioVoice& /*voice*/) {}
    // The playback ended, was stopped, or its source went away.
    virtual void on_stop(uint64_t /*voice_id*/) {}
    // Once a frame, after playback advanced: every voice that sounds now (paused ones do not).
    virtual void mix(std::span<const AudioVoice> /*voices*/, float /*real_dt*/) {}
};

class NullAudioBackend : public AudioBackend {};

}  // namespace sp
