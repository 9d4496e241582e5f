/*
 * Mixes a fixed pool of voices into interleaved stereo. A voice gets its samples and end point in
 * start(), its target gains and step from apply(), and its position moves on in render_voice(),
 * which adds it to the shared output before soft_clip() bends the sum. The engine's clock leads:
 * update() leaves small drift alone and jumps only past kResyncSeconds. A voice that has played
 * out keeps its slot until stop() or clear() frees it, or start() reuses its id.
 */
#include "render/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace sp::render {

namespace {
constexpr float kKnee = 0.8f;  // above this the sum bends softly towards full scale

// Leaves samples up to the knee untouched and squeezes the rest into the last 0.2 below full
// scale: 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95. The sign is put back afterwards.
float soft_clip(float x) {
    const float a = std::abs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -bent : bent;
}

float finite_or(float x, float fallback) {
    return std::isfinite(x) ? x : fallback;
}
}  // namespace

// Only the side away from the sound is turned down: pan 0.5 at gain 1 gives left 0.65 and right 1.
// A pan that is not finite counts as centred.
void pan_gains(float gain, float pan, float& left, float& right) {
    pan = std::clamp(finite_or(pan, 0.0f), -1.0f, 1.0f);
    left = gain * (1.0f - 0.7f * std::max(0.0f, pan));
    right = gain * (1.0f - 0.7f * std::max(0.0f, -pan));
}

AudioMixer::AudioMixer(int output_rate) : rate_(output_rate > 0 ? output_rate : 48000) {
    // All slots exist from the start, so the vector never grows and Voice pointers from find()
    // stay valid.
    voices_.resize(kMaxVoices);
}

AudioMixer::Voice* AudioMixer::find(uint64_t id) {
    for (Voice& v : voices_)
        if (v.used && v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::find(uint64_t id) const {
    return const_cast<AudioMixer*>(this)->find(id);
}

bool AudioMixer::start(uint64_t id, MixerSound sound, const MixerParams& params) {
    if (!sound.samples || sound.samples->empty() || sound.rate <= 0) return false;
    // An id that is already playing restarts in its own slot, so one id never holds two voices.
    Voice* slot = find(id);
    if (!slot) {
        auto free =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.used; });
        if (free == voices_.end()) return false;
        slot = &*free;
    }
    Voice& v = *slot;
    v = Voice{};
    v.id = id;
    v.used = true;
    // Points into the shared vector, which v.sound keeps alive once the move below hands it over.
    v.data = sound.samples->data();
    v.data_frames = sound.samples->size();
    const double length =
        sound.length > 0.0 ? sound.length : static_cast<double>(v.data_frames) / sound.rate;
    // A tiled sound ends by its clip length, not by its samples: 60 s at 48000 ends at frame
    // 2880000 even if only 384000 are stored.
    v.end = sound.tiled ? length * sound.rate : static_cast<double>(v.data_frames);
    v.sound = std::move(sound);
    apply(v, params);
    v.pos = std::clamp(params.position, 0.0, length) * v.sound.rate;
    // A new sound starts at its level at once; its own fade-in keeps it from clicking.
    v.gain_l = v.target_l;
    v.gain_r = v.target_r;
    return true;
}

void AudioMixer::apply(Voice& v, const MixerParams& p) {
    const float gain = std::max(0.0f, finite_or(p.gain, 0.0f));
    pan_gains(gain, p.pan, v.target_l, v.target_r);
    const float pitch = std::max(0.0f, finite_or(p.pitch, 1.0f));
    // A 24000 Hz clip at pitch 1 on a 48000 Hz output steps 0.5 frames. Needs v.sound to be set
    // already, as start() does.
    v.step = static_cast<double>(pitch) * v.sound.rate / rate_;
    v.loop = p.loop;
    v.held = false;
}

void AudioMixer::hold_all() {
    for (Voice& v : voices_)
        v.held = true;
}

bool AudioMixer::update(uint64_t id, const MixerParams& params) {
    Voice* v = find(id);
    if (!v) return false;
    const bool was_held = v->held;
    apply(*v, params);
    if (was_held) v->gain_l = v->gain_r = 0.0f;  // back from a pause: ramp up, no click
    const double rate = v->sound.rate;
    const double length = v->end / rate;
    const double wanted = std::clamp(params.position, 0.0, length);
    double apart = std::abs(v->pos / rate - wanted);
    // Measures the short way round a loop: in a 2 s clip, 1.95 against 0.02 is 0.07 s apart, not
    // 1.93, so the wrap causes no jump.
    if (v->loop) apart = std::min(apart, length - apart);
    if (apart > kResyncSeconds) {
        v->pos = wanted * rate;
        v->done = false;
    }
    return true;
}

void AudioMixer::stop(uint64_t id) {
    if (Voice* v = find(id)) *v = Voice{};
}

void AudioMixer::clear() {
    for (Voice& v : voices_)
        v = Voice{};
}

bool AudioMixer::contains(uint64_t id) const {
    return find(id) != nullptr;
}

size_t AudioMixer::voice_count() const {
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.used; }));
}

double AudioMixer::position(uint64_t id) const {
    const Voice* v = find(id);
    return v ? v->pos / v->sound.rate : -1.0;
}

void AudioMixer::render(float* out, size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_)
        if (v.used && !v.held && !v.done) render_voice(v, out, frames);
    for (size_t i = 0; i < 2 * frames; ++i)
        out[i] = soft_clip(out[i]);
}

void AudioMixer::render_voice(Voice& v, float* out, size_t frames) const {
    const float inv = frames ? 1.0f / static_cast<float>(frames) : 0.0f;
    const float dl = (v.target_l - v.gain_l) * inv;
    const float dr = (v.target_r - v.gain_r) * inv;
    const bool wraps = v.loop || v.sound.tiled;
    const size_t n = v.data_frames;
    float gl = v.gain_l, gr = v.gain_r;
    double pos = v.pos;
    for (size_t i = 0; i < frames; ++i) {
        if (pos >= v.end) {
            if (!v.loop || v.end <= 0.0) {
                v.done = true;
                break;
            }
            pos = std::fmod(pos, v.end);
        }
        const size_t at = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(at));
        // The position of a tiled sound runs past its stored samples, so it is folded back: frame
        // 384005 of a 384000 sample tile reads sample 5.
        const size_t i0 = v.sound.tiled ? at % n : at;
        const size_t i1 = i0 + 1 < n ? i0 + 1 : 0;
        const float a = v.data[i0];
        // The last sample blends into the first when the sound repeats, and into silence when it
        // does not.
        const float b = i0 + 1 < n || wraps ? v.data[i1] : 0.0f;
        const float s = a + (b - a) * frac;
        out[2 * i] += s * gl;
        out[2 * i + 1] += s * gr;
        gl += dl;
        gr += dr;
        pos += v.step;
    }
    v.pos = pos;
    v.gain_l = v.target_l;
    v.gain_r = v.target_r;
}

}  // namespace sp::render
