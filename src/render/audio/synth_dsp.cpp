/*
 * Renders tones and filtered noise into a Buffer by adding samples, so layers overlap and sum.
 * Each add_tone or add_burst call starts with its own phase, noise and filter state, and leaves
 * nothing behind but the samples. Times in seconds become sample positions through Buffer::index,
 * which also cuts a layer at the buffer's end. finish() has to come after the last layer, since it
 * scales by the peak of the whole sum.
 */
#include "render/audio/synth_dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sp::render::synth {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kFadeIn = 0.002f;   // seconds
constexpr float kFadeOut = 0.008f;  // seconds

// The decay runs from t = 0, not from the end of the attack, so a long attack lowers the peak:
// with both at 0.01 s the level tops out near 0.37.
float envelope(float t, float attack, float decay) {
    float e = attack > 0.0f && t < attack ? t / attack : 1.0f;
    if (decay > 0.0f) e *= std::exp(-t / decay);
    return e;
}
}  // namespace

Buffer::Buffer(float seconds, int sample_rate) : rate(sample_rate) {
    const double frames = std::round(std::max(0.0f, seconds) * static_cast<double>(rate));
    samples.assign(static_cast<size_t>(frames), 0.0f);
}

size_t Buffer::index(float t) const {
    // Written as a negation so that NaN lands on 0 along with zero and negative times.
    if (!(t > 0.0f)) return 0;
    return std::min(samples.size(), static_cast<size_t>(t * static_cast<float>(rate)));
}

float Noise::next() {
    // A xorshift state of zero would stay zero for good; the constructor swaps a zero seed, and a
    // non-zero state never turns into zero.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::range(float lo, float hi) {
    return lo + (next() * 0.5f + 0.5f) * (hi - lo);
}

OnePole::OnePole(float cutoff_hz, int rate) {
    set_cutoff(cutoff_hz, rate);
}

void OnePole::set_cutoff(float cutoff_hz, int rate) {
    const float r = static_cast<float>(rate);
    // The share of the gap to the input closed per sample: 500 Hz at a rate of 48000 gives about
    // 0.063.
    a_ = 1.0f - std::exp(-kTau * std::clamp(cutoff_hz, 1.0f, r * 0.49f) / r);
}

float wave(Wave w, float phase) {
    const float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * p - 1.0f;
        case Wave::Triangle:
            return 4.0f * std::abs(p - 0.5f) - 1.0f;
    }
    return 0.0f;
}

void add_tone(Buffer& b, const Tone& t) {
    const size_t first = b.index(t.start);
    const size_t last = b.index(t.start + t.duration);
    const float dt = 1.0f / static_cast<float>(b.rate);
    // Both frequencies must be above zero for the logarithm. The glide spans the full duration, so
    // a tone cut by the buffer's end stops short of f1.
    const float glide = t.duration > 0.0f ? std::log(t.f1 / t.f0) / t.duration : 0.0f;
    float phase = 0.0f;
    for (size_t i = first; i < last; ++i) {
        const float local = static_cast<float>(i - first) * dt;
        float f = t.f0 * std::exp(glide * local);
        if (t.vibrato > 0.0f) f *= 1.0f + t.vibrato * std::sin(kTau * 5.5f * local);
        // Summing the phase keeps the wave continuous while glide and vibrato change f; f times
        // the elapsed time would jump.
        phase += f * dt;
        b.samples[i] += t.amp * envelope(local, t.attack, t.decay) * wave(t.shape, phase);
    }
}

void add_burst(Buffer& b, const Burst& n) {
    const size_t first = b.index(n.start);
    const size_t last = b.index(n.start + n.duration);
    const float dt = 1.0f / static_cast<float>(b.rate);
    Noise noise(n.seed);
    OnePole high(n.low_cut > 0.0f ? n.low_cut : 1.0f, b.rate);
    OnePole low(n.high_cut, b.rate);
    const bool gliding = n.high_cut_end > 0.0f && n.duration > 0.0f;
    for (size_t i = first; i < last; ++i) {
        const float local = static_cast<float>(i - first) * dt;
        // Moving the corner every 64 samples, 1.3 ms at 48000, spares a pow and an exp per sample.
        if (gliding && (i - first) % 64 == 0) {
            const float k = local / n.duration;
            low.set_cutoff(n.high_cut * std::pow(n.high_cut_end / n.high_cut, k), b.rate);
        }
        float x = noise.next();
        if (n.low_cut > 0.0f) x = high.high(x);
        x = low.low(x);
        b.samples[i] += n.amp * envelope(local, n.attack, n.decay) * x;
    }
}

void add_clack(Buffer& b, float at, float amp, float ring_hz, uint32_t seed) {
    add_burst(b, {.start = at,
                  .duration = 0.03f,
                  .amp = amp,
                  .decay = 0.006f,
                  .low_cut = 1500.0f,
                  .high_cut = 9000.0f,
                  .seed = seed});
    add_tone(b, {.start = at,
                 .duration = 0.06f,
                 .f0 = ring_hz,
                 .f1 = ring_hz * 0.97f,
                 .amp = amp * 0.35f,
                 .decay = 0.015f,
                 .attack = 0.0005f});
    add_tone(b, {.start = at,
                 .duration = 0.05f,
                 .f0 = ring_hz * 1.71f,
                 .f1 = ring_hz * 1.7f,
                 .amp = amp * 0.2f,
                 .decay = 0.01f,
                 .attack = 0.0005f});
}

void finish(Buffer& b, float peak) {
    float top = 0.0f;
    for (float s : b.samples)
        top = std::max(top, std::abs(s));
    // A silent buffer gets a scale of 0 rather than a division by zero.
    const float scale = top > 1e-6f ? peak / top : 0.0f;
    const size_t in = b.index(kFadeIn);
    const size_t out = b.index(kFadeOut);
    const size_t n = b.samples.size();
    for (size_t i = 0; i < n; ++i) {
        float g = scale;
        if (i < in) g *= static_cast<float>(i) / static_cast<float>(in);
        // The last sample gets a gain of exactly 0. In a clip shorter than the fades, index()
        // limits both to the clip's length and their gains multiply.
        if (n - i <= out) g *= static_cast<float>(n - 1 - i) / static_cast<float>(out);
        b.samples[i] *= g;
    }
}

uint32_t seed_of(const char* text, size_t size) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (size_t i = 0; i < size; ++i)
        h = (h ^ static_cast<uint8_t>(text[i])) * 16777619u;
    return h ? h : 1u;
}

}  // namespace sp::render::synth
