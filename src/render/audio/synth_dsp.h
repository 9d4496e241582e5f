#pragma once
// Small building blocks for the clip synthesizer: a seeded noise source, one-pole filters,
// decaying tones and noise bursts written into a mono buffer. Everything is deterministic.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sp::render::synth {

// A mono buffer at a fixed sample rate; writers add into it and clip at its end.
struct Buffer {
    std::vector<float> samples;
    int rate = 48000;

    Buffer(float seconds, int sample_rate);
    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(rate); }
    size_t index(float t) const;
};

class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next();                     // -1..1
    float range(float lo, float hi);  // lo..hi
    bool chance(float p) { return range(0.0f, 1.0f) < p; }

  private:
    uint32_t state_;
};

// One-pole low-pass; high-pass is the input minus it.
class OnePole {
  public:
    OnePole(float cutoff_hz, int rate);
    // Moves the corner and keeps the filter's state, so a glide does not click.
    void set_cutoff(float cutoff_hz, int rate);
    float low(float x) { return z_ += a_ * (x - z_); }
    float high(float x) { return x - low(x); }

  private:
    float a_;
    float z_ = 0.0f;
};

enum class Wave { Sine, Square, Saw, Triangle };
float wave(Wave w, float phase);  // phase in turns

struct Tone {
    float start = 0.0f;     // seconds into the buffer
    float duration = 0.1f;  // seconds; the tone is cut after this
    float f0 = 440.0f;      // Hz at the start
    float f1 = 440.0f;      // Hz reached at the end (exponential glide)
    float amp = 0.5f;
    float decay = 0.1f;     // seconds for the envelope to fall to 1/e; <= 0 holds
    float attack = 0.002f;  // seconds of linear rise
    Wave shape = Wave::Sine;
    float vibrato = 0.0f;  // depth as a fraction of the frequency, at 5.5 Hz
};
void add_tone(Buffer& b, const Tone& t);

struct Burst {
    float start = 0.0f;
    float duration = 0.1f;
    float amp = 0.5f;
    float decay = 0.05f;  // <= 0 holds
    float attack = 0.001f;
    float low_cut = 0.0f;       // high-pass corner, Hz; 0 none
    float high_cut = 20000.0f;  // low-pass corner, Hz
    float high_cut_end = 0.0f;  // when > 0 the low-pass glides there over the duration
    uint32_t seed = 1;
};
void add_burst(Buffer& b, const Burst& n);

// A short mechanical clack: a noise tick over a ringing tone.
void add_clack(Buffer& b, float at, float amp, float ring_hz, uint32_t seed);

// Scales the peak to `peak`, then fades the first and last milliseconds so a clip never
// starts or ends on a click.
void finish(Buffer& b, float peak);

// A stable seed from a clip name.
uint32_t seed_of(const char* text, size_t size);

}  // namespace sp::render::synth
