// Gunshots per gun class, the dry click, reload steps and the other handling sounds.
#include <algorithm>

#include "render/audio/synth_sounds.h"

namespace sp::render::synth {

namespace {

// The levels are relative to the body of the shot, which gun_shot() writes at 1.0. finish() later
// scales the whole clip, so they set the balance between layers and not the loudness.
struct ShotShape {
    float crack;       // level of the first high tick
    float body_decay;  // seconds
    float body_cut;    // low-pass of the body, Hz
    float thump_hz;    // start of the low sweep
    float thump_decay;
    float tail;  // level of the low rumble that runs to the end
};

// A launcher does not get this far, because gun_shot() sends it to launcher_shot() first. Any
// other class without a case of its own shares the default shape.
ShotShape shape_of(SoundClass gun) {
    switch (gun) {
        case SoundClass::Pistol:
            return {0.7f, 0.05f, 3500, 190, 0.04f, 0.12f};
        case SoundClass::HeavyPistol:
            return {0.8f, 0.08f, 2400, 130, 0.06f, 0.2f};
        case SoundClass::Rifle:
            return {0.9f, 0.045f, 4800, 150, 0.04f, 0.15f};
        case SoundClass::HeavyRifle:
            return {0.9f, 0.06f, 3800, 120, 0.05f, 0.2f};
        case SoundClass::Smg:
            return {0.6f, 0.03f, 5500, 210, 0.025f, 0.08f};
        case SoundClass::Shotgun:
            return {0.8f, 0.16f, 1600, 95, 0.09f, 0.35f};
        case SoundClass::Sniper:
            return {1.0f, 0.12f, 3000, 110, 0.08f, 0.4f};
        case SoundClass::MachineGun:
            return {0.8f, 0.05f, 3000, 115, 0.05f, 0.18f};
        case SoundClass::BotShot:
            return {0.5f, 0.05f, 2600, 140, 0.04f, 0.12f};
        default:
            return {0.7f, 0.05f, 3500, 170, 0.04f, 0.12f};
    }
}

// A launcher coughs a round out and the rocket hisses away.
void launcher_shot(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    add_tone(b, {.duration = 0.25f, .f0 = 220, .f1 = 55, .amp = 1.0f, .decay = 0.08f});
    add_burst(b, {.duration = 0.1f, .amp = 0.6f, .decay = 0.03f, .high_cut = 1800, .seed = seed});
    // Starts late and asks for the full clip length, so the buffer's end cuts it. The decay is
    // tied to the length too: a longer clip gets a longer hiss, while the thump and cough above
    // keep their fixed times.
    add_burst(b, {.start = 0.03f,
                  .duration = len,
                  .amp = 0.35f,
                  .decay = len * 0.4f,
                  .attack = 0.05f,
                  .low_cut = 2500,
                  .high_cut = 9000,
                  .seed = seed + 1});
}

}  // namespace

// Builds a shot from four layers: a 12 ms crack, a noise body that darkens, a falling thump and a
// low tail. Each noise layer takes its own seed, since with a shared seed the layers would be
// filtered copies of the same noise.
void gun_shot(Buffer& b, SoundClass gun, uint32_t seed) {
    if (gun == SoundClass::Launcher) return launcher_shot(b, seed);
    const ShotShape s = shape_of(gun);
    const float len = b.seconds();
    add_burst(b, {.duration = 0.012f,
                  .amp = s.crack,
                  .decay = 0.003f,
                  .low_cut = 2000,
                  .high_cut = 14000,
                  .seed = seed});
    // The low-pass closes to 30 percent of its start over the clip, so the rifle's body goes from
    // 4800 down to 1440 Hz as it dies away.
    add_burst(b, {.duration = len,
                  .amp = 1.0f,
                  .decay = s.body_decay,
                  .low_cut = 60,
                  .high_cut = s.body_cut,
                  .high_cut_end = s.body_cut * 0.3f,
                  .seed = seed + 1});
    // The duration is limited to the clip so that the sweep reaches its end. Left at 0.2 s in a
    // shorter clip, the tone would be cut partway down.
    add_tone(b, {.duration = std::min(len, 0.2f),
                 .f0 = s.thump_hz,
                 .f1 = s.thump_hz * 0.35f,
                 .amp = 0.8f,
                 .decay = s.thump_decay});
    add_burst(b, {.start = 0.01f,
                  .duration = len,
                  .amp = s.tail,
                  .decay = len * 0.3f,
                  .attack = 0.02f,
                  .high_cut = 500,
                  .seed = seed + 2});
    // The clack waits until the shot has mostly passed: 0.45 s into a clip of 1 s, but 0.3 s into
    // one of 0.4 s, so that short clips still contain it.
    if (gun == SoundClass::Shotgun || gun == SoundClass::Sniper)
        add_clack(b, std::min(len * 0.75f, 0.45f), 0.25f, 1900, seed + 3);  // action cycling
}

// These times are fixed rather than fractions of the clip. The second, softer clack needs a buffer
// longer than 35 ms, or it is dropped whole.
void dry_click(Buffer& b, uint32_t seed) {
    add_clack(b, 0.0f, 1.0f, 3100, seed);
    add_clack(b, 0.035f, 0.5f, 2600, seed + 1);
}

// Magazine out, magazine in, then the bolt: spread over the clip as the reload animation is.
void reload_steps(Buffer& b, uint32_t seed) {
    // All times are fractions of the clip, so the steps stretch with its length. In 2 s the clacks
    // fall at 0.3, 1.1, 1.16, 1.6 and 1.68 s, with a faint sliding noise from 0.4 to 0.9 s. The
    // length of a single clack does not stretch.
    const float len = b.seconds();
    add_clack(b, len * 0.15f, 0.7f, 1400, seed);
    add_burst(b, {.start = len * 0.2f,
                  .duration = len * 0.25f,
                  .amp = 0.08f,
                  .decay = 0.0f,
                  .attack = 0.05f,
                  .low_cut = 800,
                  .high_cut = 4000,
                  .seed = seed + 1});
    add_clack(b, len * 0.55f, 1.0f, 1100, seed + 2);
    add_clack(b, len * 0.58f, 0.5f, 1700, seed + 3);
    add_clack(b, len * 0.8f, 0.9f, 2200, seed + 4);
    add_clack(b, len * 0.84f, 0.7f, 1800, seed + 5);
}

// Two clacks, the second louder and lower, both in the first half of the clip so that their
// ringing can die out before the end.
void ready_rack(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    add_clack(b, len * 0.1f, 0.8f, 2000, seed);
    add_clack(b, len * 0.4f, 1.0f, 1600, seed + 1);
}

// One clack at the start, a scrape at constant level for 40 percent of the clip, then a louder and
// higher clack just after the scrape stops.
void pump(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    add_clack(b, 0.0f, 0.9f, 900, seed);
    add_burst(b, {.duration = len * 0.4f,
                  .amp = 0.15f,
                  .decay = 0.0f,
                  .low_cut = 500,
                  .high_cut = 3000,
                  .seed = seed + 1});
    add_clack(b, len * 0.45f, 1.0f, 1200, seed + 2);
}

// The scrape ends at 30 percent of the clip and the clack follows at 35 percent; the small gap
// keeps the two apart.
void shell_in(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    add_burst(b, {.duration = len * 0.3f,
                  .amp = 0.12f,
                  .decay = 0.0f,
                  .low_cut = 900,
                  .high_cut = 5000,
                  .seed = seed});
    add_clack(b, len * 0.35f, 1.0f, 1500, seed + 1);
}

void explosion(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    // The low-pass glides from 4000 to 180 Hz in equal ratios, not equal steps, so halfway through
    // it stands near 849 Hz. The blast therefore loses its brightness early and leaves a rumble.
    add_burst(b, {.duration = len,
                  .amp = 1.0f,
                  .decay = len * 0.25f,
                  .attack = 0.004f,
                  .high_cut = 4000,
                  .high_cut_end = 180,
                  .seed = seed});
    add_tone(b, {.duration = std::min(len, 0.9f),
                 .f0 = 70,
                 .f1 = 28,
                 .amp = 1.0f,
                 .decay = 0.25f,
                 .attack = 0.004f});
    // The slow 0.1 s rise keeps this rumble out of the first blast, and its longer decay lets it
    // outlast the other two layers.
    add_burst(b, {.start = 0.05f,
                  .duration = len,
                  .amp = 0.25f,
                  .decay = len * 0.45f,
                  .attack = 0.1f,
                  .high_cut = 300,
                  .seed = seed + 1});
    Noise debris(seed + 2);
    // Ten faint clacks at random times, the latest at 70 percent of the clip. Their seeds begin at
    // seed + 10, clear of the ones used by the layers above.
    for (int i = 0; i < 10; ++i)
        add_clack(b, debris.range(0.15f, len * 0.7f), debris.range(0.03f, 0.1f),
                  debris.range(800, 3000), seed + 10 + static_cast<uint32_t>(i));
}

void weapon_switch(Buffer& b, uint32_t seed) {
    const float len = b.seconds();
    add_burst(b, {.duration = len * 0.6f,
                  .amp = 0.2f,
                  .decay = len * 0.3f,
                  .attack = 0.02f,
                  .low_cut = 600,
                  .high_cut = 3500,
                  .seed = seed});
    // Lands at 55 percent, shortly before the rustle stops at 60 percent, so the two sounds
    // overlap.
    add_clack(b, len * 0.55f, 0.8f, 1700, seed + 1);
}

// A swing through the air: band noise that swells and falls; pitch moves the band.
void whoosh(Buffer& b, float pitch, uint32_t seed) {
    // Two bursts meet at 35 percent of the clip. The first rises in a straight line for its whole
    // length while its low-pass opens; the second starts at the same level and the same 3000 Hz
    // corner, then falls and closes. Change those values in pairs, or the join becomes audible.
    // With a pitch of 0.7 the corner moves from 840 to 2100 and back to 630 Hz.
    const float len = b.seconds();
    const float rise = len * 0.35f;
    add_burst(b, {.duration = rise,
                  .amp = 0.5f,
                  .decay = 0.0f,
                  .attack = rise,
                  .low_cut = 300 * pitch,
                  .high_cut = 1200 * pitch,
                  .high_cut_end = 3000 * pitch,
                  .seed = seed});
    add_burst(b, {.start = rise,
                  .duration = len - rise,
                  .amp = 0.5f,
                  .decay = len * 0.15f,
                  .low_cut = 300 * pitch,
                  .high_cut = 3000 * pitch,
                  .high_cut_end = 900 * pitch,
                  .seed = seed + 1});
}

}  // namespace sp::render::synth
