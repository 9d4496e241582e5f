#pragma once
// Our own mixer: mono clips resampled by pitch, placed with gain and pan, summed into
// interleaved stereo. The main thread starts, updates and stops voices; the audio thread only
// renders. Whoever owns it keeps the two apart (the SDL backend locks the audio device around
// every main-thread call). render() never allocates.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sp::render {

struct MixerSound {
    std::shared_ptr<const std::vector<float>> samples;  // mono, at `rate`
    int rate = 48000;
    double length = 0.0;  // seconds the clip lasts; with `tiled` the samples repeat to fill it
    bool tiled = false;
};

struct MixerParams {
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    float pitch = 1.0f;
    bool loop = false;
    double position = 0.0;  // seconds into the clip, as the engine counts it
};

class AudioMixer {
  public:
    static constexpr size_t kMaxVoices = 64;
    // A voice further than this from where the engine says it is jumps there (a seek).
    static constexpr double kResyncSeconds = 0.1;

    explicit AudioMixer(int output_rate);

    int output_rate() const { return rate_; }

    // False when every voice slot is taken or the sound has no samples.
    bool start(uint64_t id, MixerSound sound, const MixerParams& params);
    // Marks every voice as held: silent and not advancing until updated again (paused).
    void hold_all();
    // New gain, pan, pitch and loop, and a resync of the position. False for an unknown id.
    bool update(uint64_t id, const MixerParams& params);
    void stop(uint64_t id);
    void clear();

    bool contains(uint64_t id) const;
    size_t voice_count() const;
    // Seconds into the clip; negative for an unknown id.
    double position(uint64_t id) const;

    // Audio thread: writes `frames` stereo frames (2 x frames floats).
    void render(float* out, size_t frames);

  private:
    struct Voice {
        uint64_t id = 0;
        bool used = false;
        bool held = false;
        bool done = false;
        MixerSound sound;
        const float* data = nullptr;
        size_t data_frames = 0;
        double end = 0.0;   // frames of the clip's length
        double pos = 0.0;   // frames into the clip
        double step = 1.0;  // clip frames per output frame
        bool loop = false;
        float target_l = 0.0f, target_r = 0.0f;
        float gain_l = 0.0f, gain_r = 0.0f;
    };

    Voice* find(uint64_t id);
    const Voice* find(uint64_t id) const;
    void apply(Voice& v, const MixerParams& p);
    void render_voice(Voice& v, float* out, size_t frames) const;

    int rate_;
    std::vector<Voice> voices_;
};

// Gains of the two channels for a pan: the far side drops to 30 %, the near side stays full.
void pan_gains(float gain, float pan, float& left, float& right);

}  // namespace sp::render
