// The interface sounds, radio voices, kill-streak fanfares and the music loops.
#include <algorithm>
#include <array>
#include <cmath>

#include "render/audio/synth_sounds.h"

namespace sp::render::synth {

namespace {

// Equal temperament: 12 semitones double the frequency, and 4 above 880 Hz gives about 1109 Hz.
float note_hz(float base, int semitones) {
    return base * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

struct Theme {
    std::array<int, 4> roots;  // semitones from A per bar
    bool minor;
    bool busy;  // eighth-note bass and hats on every half beat
};

// The position in this table is the theme number that music() takes. music() clamps that number to
// 0..2, so a fourth entry also needs a wider clamp there.
constexpr std::array<Theme, 3> kThemes{{
    {{0, -4, 3, -2}, true, true},  // campaign: Am F C G
    {{0, 5, 0, 7}, true, true},    // team deathmatch: Am Dm Am E
    {{0, -4, 5, 7}, true, false},  // menu: Am F Dm E
}};

// The fast drop from 130 to 42 Hz makes the thump. At the 0.25 s cut the decay has brought the
// level down to about 6 percent, so the cut is hardly heard.
void kick(Buffer& b, float at) {
    add_tone(b, {.start = at,
                 .duration = 0.25f,
                 .f0 = 130,
                 .f1 = 42,
                 .amp = 0.9f,
                 .decay = 0.09f,
                 .attack = 0.001f});
}

void hat(Buffer& b, float at, float amp, uint32_t seed) {
    add_burst(b, {.start = at,
                  .duration = 0.06f,
                  .amp = amp,
                  .decay = 0.015f,
                  .low_cut = 7000,
                  .high_cut = 16000,
                  .seed = seed});
}

// Writes one bar of four beats, placed by its index: with a beat of 0.5 s, bar 2 starts at 4 s.
// Drums, bass and chord are separate layers added over the same stretch of the buffer.
void bar(Buffer& b, const Theme& theme, int index, float beat, uint32_t seed) {
    const float at = 4.0f * beat * static_cast<float>(index);
    const int root = theme.roots[static_cast<size_t>(index) % theme.roots.size()];
    const int third = theme.minor && root != 7 ? 3 : 4;  // the dominant stays major
    for (int i = 0; i < 4; ++i) {
        const float t = at + beat * static_cast<float>(i);
        kick(b, t);
        // Multiplying the index by 8 keeps the seeds of different bars apart (0 to 3, then 8 to
        // 11), so these hats differ from each other. The quieter hats below use the same four
        // seeds in every bar.
        hat(b, t + beat * 0.5f, 0.25f, seed + static_cast<uint32_t>(index * 8 + i));
        if (theme.busy) hat(b, t + beat * 0.25f, 0.12f, seed + 100 + static_cast<uint32_t>(i));
    }
    const int steps = theme.busy ? 8 : 4;
    const float step = 4.0f * beat / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // Every fourth bass step jumps up a fifth: for root 0 that is 55 Hz three times, then
        // about 82 Hz. A busy bar has two such jumps, a plain one ends on its single jump.
        const float f = note_hz(55.0f, root + (i % 4 == 3 ? 7 : 0));
        add_tone(b, {.start = at + step * static_cast<float>(i),
                     .duration = step * 0.95f,
                     .f0 = f,
                     .f1 = f,
                     .amp = 0.35f,
                     .decay = step * 0.7f,
                     .attack = 0.005f,
                     .shape = Wave::Saw});
    }
    // The chord swells over the first beat and then holds, as a decay of 0 means no fall. It stops
    // at the bar line, where the next bar's chord starts again from silence.
    for (int tone : {0, third, 7}) {
        const float f = note_hz(220.0f, root + tone);
        add_tone(b, {.start = at,
                     .duration = 4.0f * beat,
                     .f0 = f,
                     .f1 = f,
                     .amp = 0.12f,
                     .decay = 0.0f,
                     .attack = beat,
                     .shape = Wave::Triangle,
                     .vibrato = 0.004f});
    }
}

}  // namespace

// Three rising notes, 0, 4 and 8 semitones above 880 Hz. Each starts a third of the clip after the
// one before but rings on to the clip's end, so they pile up into a chord.
void pickup(Buffer& b, uint32_t) {
    const float len = b.seconds();
    const float each = len / 3.0f;
    for (int i = 0; i < 3; ++i)
        add_tone(b, {.start = each * static_cast<float>(i),
                     .duration = len - each * i,
                     .f0 = note_hz(880.0f, i * 4),
                     .f1 = note_hz(880.0f, i * 4),
                     .amp = 0.6f,
                     .decay = each,
                     .attack = 0.002f});
}

// Pitch scales the frequencies and leaves the decay times alone, so a higher tick is not a shorter
// one. It must be above zero, because add_tone takes the logarithm of the ratio of the two
// frequencies.
void ui_tick(Buffer& b, float pitch) {
    const float len = b.seconds();
    add_tone(b, {.duration = len,
                 .f0 = 1800 * pitch,
                 .f1 = 1500 * pitch,
                 .amp = 0.8f,
                 .decay = 0.018f,
                 .attack = 0.0005f});
    add_tone(b, {.duration = len,
                 .f0 = 600 * pitch,
                 .f1 = 600 * pitch,
                 .amp = 0.3f,
                 .decay = 0.03f,
                 .attack = 0.0005f});
}

// No words can be made here: a squelch, clipped buzzing syllables, a squelch.
void radio_voice(Buffer& b, uint32_t seed) {
    // One generator supplies all the syllable choices in sequence, so a seed gives the same phrase
    // each time. An added or moved draw changes everything after it.
    Noise pick(seed);
    const float len = b.seconds();
    add_burst(b, {.duration = 0.06f,
                  .amp = 0.25f,
                  .decay = 0.0f,
                  .low_cut = 400,
                  .high_cut = 3500,
                  .seed = seed});
    float t = 0.08f;
    // A syllable lasts at most 0.2 s, so one that starts before this limit ends inside the clip.
    // It may still run under the closing squelch. A clip of 0.28 s or less has no syllables at
    // all.
    while (t < len - 0.2f) {
        const float d = pick.range(0.08f, 0.2f);
        const float f = pick.range(110, 150);
        add_tone(b, {.start = t,
                     .duration = d,
                     .f0 = f,
                     .f1 = f * pick.range(0.85f, 1.1f),
                     .amp = 0.5f,
                     .decay = d,
                     .attack = 0.01f,
                     .shape = Wave::Square});
        // A sine between 500 and 900 Hz over the low buzz gives each syllable its own colour, and
        // its start and end are drawn separately so it can slide up or down.
        add_tone(b, {.start = t,
                     .duration = d,
                     .f0 = pick.range(500, 900),
                     .f1 = pick.range(500, 900),
                     .amp = 0.25f,
                     .decay = d,
                     .attack = 0.01f});
        t += d + pick.range(0.02f, 0.1f);
    }
    add_burst(b, {.start = len - 0.12f,
                  .duration = 0.1f,
                  .amp = 0.25f,
                  .decay = 0.0f,
                  .low_cut = 400,
                  .high_cut = 3500,
                  .seed = seed + 1});
}

void fanfare(Buffer& b, int notes, uint32_t) {
    const float len = b.seconds();
    // Counting two extra shares leaves the last note at least three of them. With 4 notes in 1.2 s
    // a share would be 0.2 s, capped to 0.18 s, so the last note starts at 0.54 s and rings for
    // 0.66 s.
    const float each = std::min(0.18f, len / static_cast<float>(notes + 2));
    constexpr std::array<int, 6> kSteps{0, 4, 7, 12, 16, 19};
    // Meant for 1 to 6 notes, the size of kSteps; the second test keeps the index inside the
    // table.
    for (int i = 0; i < notes && i < 6; ++i) {
        const bool last = i == notes - 1;
        const float f = note_hz(440.0f, kSteps[static_cast<size_t>(i)]);
        add_tone(b, {.start = each * static_cast<float>(i),
                     .duration = last ? len - each * static_cast<float>(i) : each,
                     .f0 = f,
                     .f1 = f,
                     .amp = 0.5f,
                     .decay = last ? len * 0.3f : 0.0f,
                     .attack = 0.005f,
                     .shape = Wave::Square,
                     .vibrato = last ? 0.01f : 0.0f});
    }
}

// Four bars of sixteen beats in all; the grid divides the buffer, so it repeats seamlessly.
void music(Buffer& b, int theme, uint32_t seed) {
    const Theme& t = kThemes[static_cast<size_t>(std::clamp(theme, 0, 2))];
    // Ties the tempo to the clip's length: an 8 s buffer gives a beat of 0.5 s, or 120 beats a
    // minute. The four bars below then fill it exactly.
    const float beat = b.seconds() / 16.0f;
    for (int i = 0; i < 4; ++i)
        bar(b, t, i, beat, seed);
}

void blip(Buffer& b, uint32_t) {
    // A longer buffer stays silent after 0.3 s. The second note enters at 30 percent, just as the
    // first has fallen to 1/e, and sits a fifth above it (990 against 660 Hz).
    const float len = std::min(b.seconds(), 0.3f);
    add_tone(b, {.duration = len, .f0 = 660, .f1 = 660, .amp = 0.5f, .decay = len * 0.3f});
    add_tone(b, {.start = len * 0.3f,
                 .duration = len * 0.7f,
                 .f0 = 990,
                 .f1 = 990,
                 .amp = 0.4f,
                 .decay = len * 0.25f});
}

}  // namespace sp::render::synth
