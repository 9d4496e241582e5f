#pragma once
// Sound out through SDL: every voice the engine lists is mixed by our own mixer in SDL's audio
// callback. Clips without samples are synthesized by name the first time they play. Without an
// audio device it logs once and stays silent; playback state lives in the engine either way.
#include <cstdint>
#include <span>

#include "engine/audio/audio_backend.h"
#include "render/audio/audio_mixer.h"
#include "render/audio/clip_synth.h"

namespace sp::render {

class SdlAudioBackend : public AudioBackend {
  public:
    static constexpr int kRate = 48000;
    static constexpr int kBufferFrames = 512;

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool has_device() const { return device_ != 0; }

    void on_play(const AudioVoice& voice) override;
    void on_stop(uint64_t voice_id) override;
    void mix(std::span<const AudioVoice> voices, float real_dt) override;

    ClipBank& clips() { return bank_; }
    // A copy of the mixer's view of one voice, for tests: seconds in, negative when unknown.
    double voice_position(uint64_t id) const;
    size_t voice_count() const;

  private:
    // Holds the device's lock, so the callback never sees a half-made change.
    class Lock {
      public:
        explicit Lock(uint32_t device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        uint32_t device_;
    };

    static void callback(void* self, uint8_t* stream, int bytes);
    MixerSound sound_of(const AudioVoice& voice);
    static MixerParams params_of(const AudioVoice& voice);

    ClipBank bank_{kRate};
    AudioMixer mixer_{kRate};
    uint32_t device_ = 0;
    bool subsystem_ = false;
    bool warned_full_ = false;
};

}  // namespace sp::render
