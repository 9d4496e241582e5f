/*
 * Tests the mixer without a sound device by rendering into memory and measuring what comes out.
 * Each test starts voices made by tone, runs listen to move time on, and then checks the count of
 * sounding frames, the peaks or a voice's position. Time here is the number of frames rendered,
 * not a clock, so results don't depend on the machine's speed. Between renders, the tests call
 * update, hold_all or stop, as an engine would while sound is running.
 */
#include "render/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace sp::test {
using namespace sp::render;
namespace {

// Used for the mixers and the tones alike, so at pitch 1 one sample lasts one frame.
constexpr int kRate = 48000;

// A steady tone of `seconds`, the same loudness all through, so length and level read cleanly.
MixerSound tone(float seconds, float amp = 0.8f, bool tiled = false, double length = 0.0) {
    // One channel, with the count cut to a whole number: 0.5 s gives 24000 samples. The length and
    // the tiled flag are passed on unchanged and matter to the test of tiled sounds.
    auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples->size(); ++i)
        (*samples)[i] = amp * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i / kRate);
    return {samples, kRate, length, tiled};
}

// A frame that sounds in both channels still counts once.
struct Heard {
    size_t frames = 0;  // frames with sound in either channel
    float peak_left = 0.0f, peak_right = 0.0f;
};

// Renders in device-sized blocks for `seconds`.
Heard listen(AudioMixer& mixer, float seconds) {
    Heard h;
    std::vector<float> block(2 * 512);
    // Only whole blocks are rendered, so slightly less than asked may be heard: 0.1 s is 4800
    // frames, or 9 blocks, which makes 4608.
    const size_t blocks = static_cast<size_t>(seconds * kRate / 512);
    for (size_t b = 0; b < blocks; ++b) {
        mixer.render(block.data(), 512);
        for (size_t i = 0; i < 512; ++i) {
            const float l = std::abs(block[2 * i]), r = std::abs(block[2 * i + 1]);
            if (l > 1e-6f || r > 1e-6f) ++h.frames;
            h.peak_left = std::max(h.peak_left, l);
            h.peak_right = std::max(h.peak_right, r);
        }
    }
    return h;
}

// Half a second is 24000 frames at pitch 1 and 12000 at pitch 2. The gain of 0.5 takes the peak
// from 0.8 to 0.4.
TEST(AudioMixer, HalfVolumeAtPitchTwoIsHalfAsLongAndHalfAsLoud) {
    AudioMixer full(kRate), fast(kRate);
    full.start(1, tone(0.5f), {.gain = 1.0f});
    fast.start(1, tone(0.5f), {.gain = 0.5f, .pitch = 2.0f});
    const Heard a = listen(full, 1.0f);
    const Heard b = listen(fast, 1.0f);
    // Zero crossings of the tone land on a few silent samples; allow for them.
    EXPECT_NEAR(a.frames, 24000u, 300u);
    EXPECT_NEAR(b.frames, a.frames / 2, 300u);
    EXPECT_NEAR(a.peak_left, 0.8f, 0.01f);
    EXPECT_NEAR(b.peak_left, a.peak_left / 2, 0.01f);
    EXPECT_NEAR(b.peak_right, a.peak_right / 2, 0.01f);
}

// The tone peaks at 1.0 and the gain is 0.5, so the near side stays at 0.5. At a full pan the far
// side drops to 0.15, which is 0.3 of that. A pan of 3 must give the same as a pan of 1.
TEST(AudioMixer, PanLowersTheFarSideOnly) {
    struct Case {
        const char* name;
        float pan;
        float left, right;
    };
    const Case cases[] = {{"centre", 0.0f, 0.5f, 0.5f},
                          {"hard right", 1.0f, 0.15f, 0.5f},
                          {"hard left", -1.0f, 0.5f, 0.15f},
                          {"beyond the edge clamps", 3.0f, 0.15f, 0.5f}};
    for (const Case& c : cases) {
        AudioMixer mixer(kRate);
        mixer.start(1, tone(0.2f, 1.0f), {.gain = 0.5f, .pan = c.pan});
        const Heard h = listen(mixer, 0.1f);
        EXPECT_NEAR(h.peak_left, c.left, 0.01f) << c.name;
        EXPECT_NEAR(h.peak_right, c.right, 0.01f) << c.name;
    }
}

TEST(AudioMixer, LoopsRunOnAndOneShotsEnd) {
    AudioMixer mixer(kRate);
    mixer.start(1, tone(0.1f), {.loop = true});
    mixer.start(2, tone(0.1f), {});
    listen(mixer, 0.5f);
    // After half a second the position is still inside the 0.1 s clip, so it wraps with the loop
    // instead of growing.
    EXPECT_LT(mixer.position(1), 0.1);
    const Heard later = listen(mixer, 0.1f);
    EXPECT_GT(later.frames, 4000u);  // the loop still sounds; the one-shot is long over
    // Hands the voice its own position back, so that the update clears the loop without also
    // asking for a seek.
    mixer.update(1, {.loop = false, .position = mixer.position(1)});
    listen(mixer, 0.2f);
    EXPECT_EQ(listen(mixer, 0.1f).frames, 0u);  // cleared loop runs out
}

// Both tones start on the same frame and stay in step, so their peaks meet: 0.3 + 0.3 = 0.6.
TEST(AudioMixer, OverlappingVoicesAdd) {
    AudioMixer mixer(kRate);
    mixer.start(1, tone(0.2f, 0.3f), {});
    mixer.start(2, tone(0.2f, 0.3f), {});
    EXPECT_NEAR(listen(mixer, 0.1f).peak_left, 0.6f, 0.01f);
}

TEST(AudioMixer, HeldVoicesAreSilentAndKeepTheirPlace) {
    AudioMixer mixer(kRate);
    mixer.start(1, tone(1.0f), {});
    listen(mixer, 0.1f);
    const double at = mixer.position(1);
    mixer.hold_all();
    EXPECT_EQ(listen(mixer, 0.2f).frames, 0u);
    EXPECT_DOUBLE_EQ(mixer.position(1), at);
    // An ordinary update ends the hold, and the voice goes on from the place it kept.
    mixer.update(1, {.position = at});
    EXPECT_GT(listen(mixer, 0.1f).frames, 4000u);
}

TEST(AudioMixer, AJumpOfTheEnginePositionMovesTheVoice) {
    AudioMixer mixer(kRate);
    mixer.start(1, tone(2.0f), {});
    listen(mixer, 0.1f);
    // About 0.096 s have been rendered, so 0.12 differs by some 0.024 s and is ignored, while the
    // later 1.5 is far enough away to be taken over.
    mixer.update(1, {.position = 0.12});  // close enough: the mixer keeps its own pace
    EXPECT_NEAR(mixer.position(1), 0.1, 0.02);
    mixer.update(1, {.position = 1.5});
    EXPECT_NEAR(mixer.position(1), 1.5, 1e-6);
}

// The 0.25 s tile has to play four times to fill the 1 s length, which gives 48000 frames; the
// rest of the 1.5 s is silent.
TEST(AudioMixer, ATiledSoundRepeatsToTheClipLengthThenEnds) {
    AudioMixer mixer(kRate);
    mixer.start(1, tone(0.25f, 0.8f, true, 1.0), {});
    const Heard h = listen(mixer, 1.5f);
    EXPECT_NEAR(h.frames, 48000u, 600u);
}

TEST(AudioMixer, FullTableRefusesAndBadInputIsQuiet) {
    AudioMixer mixer(kRate);
    for (uint64_t id = 1; id <= AudioMixer::kMaxVoices; ++id)
        ASSERT_TRUE(mixer.start(id, tone(0.1f), {}));
    EXPECT_FALSE(mixer.start(999, tone(0.1f), {}));
    // Stopping one voice frees its place at once, with no render in between, so the id refused
    // above is now accepted.
    mixer.stop(3);
    EXPECT_TRUE(mixer.start(999, tone(0.1f), {}));
    EXPECT_FALSE(mixer.start(1000, MixerSound{}, {}));
    EXPECT_FALSE(mixer.update(12345, {}));

    AudioMixer odd(kRate);
    odd.start(1, tone(0.1f), {.gain = NAN, .pan = INFINITY, .pitch = NAN});
    const Heard h = listen(odd, 0.05f);
    EXPECT_EQ(h.peak_left, 0.0f);
}

// The 32 tones run in step and would add up to 32 x 0.9 = 28.8, yet the peak has to end between
// 0.95 and 1.
TEST(AudioMixer, LoudSumsBendBelowFullScale) {
    AudioMixer mixer(kRate);
    for (uint64_t id = 1; id <= 32; ++id)
        mixer.start(id, tone(0.2f, 0.9f), {});
    const Heard h = listen(mixer, 0.1f);
    EXPECT_LE(h.peak_left, 1.0f);
    EXPECT_GT(h.peak_left, 0.95f);
}

}  // namespace
}  // namespace sp::test
