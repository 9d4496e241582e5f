// Footsteps, the body's sounds and the ambient loops.
#include <algorithm>
#include <cmath>

#include "render/audio/synth_sounds.h"

namespace sp::render::synth {

namespace {

// A dull thud below 700 Hz with a brighter, weaker scuff 10 ms behind it. Both scale with weight,
// so the balance stays the same for light and heavy steps. It uses seed and seed + 1, so callers
// have to space their seeds by at least 2 to keep the noise of two steps apart.
void step(Buffer& b, float at, float weight, uint32_t seed) {
    add_burst(b, {.start = at,
                  .duration = 0.12f,
                  .amp = weight,
                  .decay = 0.025f,
                  .attack = 0.003f,
                  .high_cut = 700,
                  .seed = seed});
    add_burst(b, {.start = at + 0.01f,
                  .duration = 0.1f,
                  .amp = 0.3f * weight,
                  .decay = 0.03f,
                  .attack = 0.01f,
                  .low_cut = 1500,
                  .high_cut = 6000,
                  .seed = seed + 1});
}

// A voice-like tone: a buzzing saw through a soft low-pass made of two stacked tones.
void grunt(Buffer& b, float at, float duration, float f0, float f1, float amp) {
    // No filter runs here. The sine an octave up follows the saw's glide and fades a little
    // sooner, and the third tone slides from 700 to 550 Hz whatever f0 is, so voices of different
    // pitch keep a common colour.
    add_tone(b, {.start = at,
                 .duration = duration,
                 .f0 = f0,
                 .f1 = f1,
                 .amp = amp,
                 .decay = duration * 0.6f,
                 .attack = 0.015f,
                 .shape = Wave::Saw,
                 .vibrato = 0.02f});
    add_tone(b, {.start = at,
                 .duration = duration,
                 .f0 = f0 * 2.0f,
                 .f1 = f1 * 2.0f,
                 .amp = amp * 0.5f,
                 .decay = duration * 0.5f,
                 .attack = 0.015f,
                 .vibrato = 0.02f});
    add_tone(b, {.start = at,
                 .duration = duration,
                 .f0 = 700,
                 .f1 = 550,
                 .amp = amp * 0.15f,
                 .decay = duration * 0.4f,
                 .attack = 0.02f});
}

void far_gunfire(Buffer& b, uint32_t seed) {
    Noise pick(seed);
    const float len = b.seconds();
    float t = pick.range(0.1f, 0.4f);
    // A shot lasts 0.3 s, so none starts later than that before the end and none is cut off. A
    // clip too short for any shot still gets the background rumble below.
    while (t < len - 0.3f) {
        // Half of the time a single shot, otherwise 3 plus a whole number from the truncated draw,
        // so usually 3 to 6 rounds.
        const int burst = pick.chance(0.5f) ? 1 : 3 + static_cast<int>(pick.range(0, 4));
        // The loop itself moves t on by 0.11 s per round, about nine rounds a second. The end is
        // tested again here because a long burst can run into it. Shots lie at least 110 ms apart,
        // so a seed taken from t in milliseconds differs from shot to shot.
        for (int i = 0; i < burst && t < len - 0.3f; ++i, t += 0.11f)
            add_burst(b, {.start = t,
                          .duration = 0.3f,
                          .amp = pick.range(0.4f, 1.0f),
                          .decay = 0.07f,
                          .attack = 0.002f,
                          .high_cut = 600,
                          .seed = seed + static_cast<uint32_t>(t * 1000)});
        t += pick.range(0.4f, 1.4f);
    }
    // A constant, very quiet rumble under the whole clip, so the pauses between bursts are not
    // dead silence.
    add_burst(b, {.duration = len, .amp = 0.05f, .decay = 0.0f, .high_cut = 200, .seed = seed});
}

// Rotor blades chopping at a steady rate over a turbine whine; the rate divides the clip so
// the loop joins without a seam.
void helicopter(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    // Rounding to a whole number of chops makes the gap across the loop's seam equal to the
    // others. A clip of 2 s gets 22 chops about 0.091 s apart, and even a very short one gets one
    // chop.
    const int chops = std::max(1, static_cast<int>(std::round(len * 11.0f)));
    // In the start time, len * i is worked out first and is a float; i / chops on its own would be
    // an integer division and give 0 for each chop.
    for (int i = 0; i < chops; ++i)
        add_burst(b, {.start = len * i / chops,
                      .duration = 0.09f,
                      .amp = 0.8f,
                      .decay = 0.03f,
                      .attack = 0.01f,
                      .high_cut = 350,
                      .seed = seed + static_cast<uint32_t>(i)});
    // Moves 900 Hz to the nearest pitch that fits a whole number of cycles in the clip: 1.999 s
    // holds 1799 cycles at about 899.95 Hz. With no attack and no decay, the tone then ends where
    // it began.
    const float whine = std::round(len * 900.0f) / len;
    add_tone(
        b,
        {.duration = len, .f0 = whine, .f1 = whine, .amp = 0.04f, .decay = 0.0f, .attack = 0.0f});
}

void siren(Buffer& b) {
    const float len = b.seconds();
    // Each sweep goes up and back down, and a whole number of them fills the clip. For 6 s, 6 /
    // 2.5 rounds to 2, so each half lasts 1.5 s.
    const int sweeps = std::max(1, static_cast<int>(std::round(len / 2.5f)));
    const float half = len / (2.0f * sweeps);
    for (int i = 0; i < sweeps; ++i) {
        const float at = 2.0f * half * i;
        add_tone(b, {.start = at,
                     .duration = half,
                     .f0 = 600,
                     .f1 = 1100,
                     .amp = 0.5f,
                     .decay = 0.0f,
                     .attack = 0.05f,
                     .shape = Wave::Triangle});
        // Starts at the 1100 Hz where the rise ended. It has no attack, because a second fade-in
        // would put a dip in the middle of the sweep.
        add_tone(b, {.start = at + half,
                     .duration = half,
                     .f0 = 1100,
                     .f1 = 600,
                     .amp = 0.5f,
                     .decay = 0.0f,
                     .attack = 0.0f,
                     .shape = Wave::Triangle});
    }
}

}  // namespace

// Evenly spaced steps, so the loop keeps its rhythm across the seam.
void footsteps(Buffer& b, int steps, float weight, uint32_t seed) {
    // The offset of a tenth of a step keeps the first step out of the fade-in from finish(). Four
    // steps in 2 s fall at 0.05, 0.55, 1.05 and 1.55 s, and the gap across the seam is 0.5 s as
    // well. Odd steps are lighter, so an even count is needed for the alternation to carry over
    // the seam. The seeds go up by 7 because step() uses two.
    const float len = b.seconds();
    for (int i = 0; i < steps; ++i)
        step(b, len * (static_cast<float>(i) + 0.1f) / static_cast<float>(steps),
             i % 2 ? weight * 0.85f : weight, seed + static_cast<uint32_t>(i) * 7);
}

void ladder(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    // Four rungs, spaced like footsteps(), with clacks that alternate between 540 and 620 Hz. The
    // longer 310 Hz ring is the same on each rung.
    for (int i = 0; i < 4; ++i) {
        const float at = len * (static_cast<float>(i) + 0.1f) / 4.0f;
        add_clack(b, at, 0.8f, i % 2 ? 620.0f : 540.0f, seed + static_cast<uint32_t>(i));
        add_tone(
            b, {.start = at, .duration = 0.3f, .f0 = 310, .f1 = 305, .amp = 0.2f, .decay = 0.08f});
    }
}

void jump(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    // The rush of air runs for the whole clip, while the grunt ends after 0.22 s at the latest.
    // Limiting the grunt to the clip lets its glide finish in a short one.
    whoosh(b, 0.7f, seed);
    grunt(b, 0.0f, std::min(len, 0.22f), 170, 150, 0.6f);
}

void land(Buffer& b, uint32_t seed) {
    // Two steps 40 ms apart, the second lighter. Its seed is 3 higher, clear of the two that the
    // first step uses.
    step(b, 0.0f, 1.0f, seed);
    step(b, 0.04f, 0.7f, seed + 3);
}

void hurt(Buffer& b, uint32_t seed) {
    Noise n(seed);
    const float len = b.seconds();
    // The two ranges do not overlap, so the voice falls in pitch whatever is drawn, and each seed
    // gives a slightly different cry.
    grunt(b, 0.0f, len * 0.8f, n.range(190, 230), n.range(130, 160), 1.0f);
    add_burst(b, {.duration = 0.08f,
                  .amp = 0.3f,
                  .decay = 0.02f,
                  .high_cut = 900,
                  .seed = seed});  // the impact
}

void death(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    grunt(b, 0.0f, len * 0.9f, 260, 95, 1.0f);
    // Comes in at 60 percent, under the end of the voice, which lasts until 90 percent. In a clip
    // shorter than 0.75 s the buffer's end cuts the thud.
    add_burst(b, {.start = len * 0.6f,
                  .duration = 0.3f,
                  .amp = 0.4f,
                  .decay = 0.06f,
                  .high_cut = 500,
                  .seed = seed});  // the body falls
}

void growl(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    // The vibrato is four times as deep as in grunt(), at first about 7 Hz either side of 85 Hz,
    // which makes the voice waver roughly.
    add_tone(b, {.duration = len,
                 .f0 = 85,
                 .f1 = 70,
                 .amp = 0.8f,
                 .decay = len * 0.6f,
                 .attack = 0.03f,
                 .shape = Wave::Saw,
                 .vibrato = 0.08f});
    add_burst(b, {.duration = len,
                  .amp = 0.4f,
                  .decay = len * 0.5f,
                  .attack = 0.03f,
                  .low_cut = 200,
                  .high_cut = 1200,
                  .seed = seed});
}

void ambient(Buffer& b, int kind, uint32_t seed) {
    switch (kind) {
        case 0:
            return far_gunfire(b, seed);
        case 1:
            return helicopter(b, seed);
        case 2:
            return siren(b);
        default:
            // Kind 3 and any unknown kind end here: noise between about 80 and 500 Hz that rises
            // for 0.3 s and then holds its level to the end.
            add_burst(b, {.duration = b.seconds(),
                          .amp = 0.5f,
                          .decay = 0.0f,
                          .attack = 0.3f,
                          .low_cut = 80,
                          .high_cut = 500,
                          .seed = seed});
    }
}

}  // namespace sp::render::synth
