// The mixer's cost: 32 sounding sources rendered at 48 kHz in device-sized blocks (target:
// under 5 % of one core, the "core_percent" counter), and the per-frame update of the
// same 32 voices from the engine's list.
#include <benchmark/benchmark.h>

#include <vector>

#include "render/audio/audio_mixer.h"
#include "render/audio/clip_synth.h"

namespace {

constexpr int kRate = 48000;
constexpr size_t kBlock = 512;
constexpr int kSources = 32;

const char* const kNames[] = {"rifle_fire", "smg_fire",    "steps_run",      "amb_helicopter",
                              "bot_shot",   "explosion_1", "music_campaign", "shotgun_fire"};
const float kLengths[] = {0.19f, 0.13f, 1.6f, 6.0f, 0.25f, 1.5f, 128.0f, 0.9f};

// 32 looping voices with mixed pitches and pans, so every path of the inner loop runs.
void fill(sp::render::AudioMixer& mixer, sp::render::ClipBank& bank) {
    for (int i = 0; i < kSources; ++i) {
        const size_t k = static_cast<size_t>(i) % std::size(kNames);
        const sp::render::SynthClip& clip = bank.get(kNames[k], kLengths[k]);
        mixer.start(static_cast<uint64_t>(i + 1),
                    {clip.samples, clip.rate, kLengths[k], clip.tiled},
                    {.gain = 0.3f,
                     .pan = -1.0f + 2.0f * static_cast<float>(i) / kSources,
                     .pitch = 0.9f + 0.01f * static_cast<float>(i),
                     .loop = true});
    }
}

void BM_MixThirtyTwoSources(benchmark::State& state) {
    sp::render::ClipBank bank(kRate);
    sp::render::AudioMixer mixer(kRate);
    fill(mixer, bank);
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        mixer.render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    const double block_seconds = static_cast<double>(kBlock) / kRate;
    // Rate counters divide by the time spent; inverted, this is work time per sound time.
    state.counters["core_percent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * block_seconds / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixThirtyTwoSources);

void BM_UpdateThirtyTwoVoices(benchmark::State& state) {
    sp::render::ClipBank bank(kRate);
    sp::render::AudioMixer mixer(kRate);
    fill(mixer, bank);
    double t = 0.0;
    for (auto _ : state) {
        mixer.hold_all();
        for (int i = 0; i < kSources; ++i)
            mixer.update(static_cast<uint64_t>(i + 1), {.gain = 0.3f, .loop = true, .position = t});
        t += 1.0 / 60.0;
    }
}
BENCHMARK(BM_UpdateThirtyTwoVoices);

}  // namespace

BENCHMARK_MAIN();
