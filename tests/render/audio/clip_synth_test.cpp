/*
 * Checks how a clip's name and length turn into samples. The name alone picks a sound class,
 * synthesize_clip fills a buffer for that name, length and rate, and ClipBank keeps the results so
 * that repeated requests share one buffer. The table of names drives the main test, and the others
 * cover long music, unusable lengths and the bank's sharing. No sound device is involved.
 */
#include "render/audio/clip_synth.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace sp::test {
using namespace sp::render;
namespace {

// One row of the table: the clip's name, the class it must map to, and its length in seconds.
struct Named {
    const char* clip;
    SoundClass kind;
    float length;
};

// Names the scene builders and the gun catalogue give their clips.
const Named kClips[] = {
    {"pistol_fire", SoundClass::Pistol, 0.45f},
    {"pistol_heavy_fire", SoundClass::HeavyPistol, 0.58f},
    {"pistol_dual_fire", SoundClass::Pistol, 0.26f},
    {"rifle_fire", SoundClass::Rifle, 0.19f},
    {"rifle_heavy_fire", SoundClass::HeavyRifle, 0.21f},
    {"smg_fast_fire", SoundClass::Smg, 0.1f},
    {"shotgun_fire", SoundClass::Shotgun, 0.9f},
    {"sniper_heavy_fire", SoundClass::Sniper, 0.9f},
    {"lmg_fire", SoundClass::MachineGun, 0.16f},
    {"thumper_fire", SoundClass::Launcher, 0.3f},
    {"rpg_fire", SoundClass::Launcher, 1.0f},
    {"bot_shot", SoundClass::BotShot, 0.25f},
    {"dry_click", SoundClass::DryClick, 0.25f},
    {"rifle_reload", SoundClass::Reload, 2.0f},
    {"lmg_reload_short", SoundClass::Reload, 1.6f},
    {"bot_reload", SoundClass::Reload, 1.2f},
    {"smg_ready", SoundClass::Ready, 0.5f},
    {"shotgun_fire_pump", SoundClass::Pump, 0.5f},
    {"shotgun_reload_shell", SoundClass::Shell, 0.5f},
    {"shotgun_reload_close", SoundClass::Ready, 0.4f},
    {"thumper_reload_round", SoundClass::Shell, 0.7f},
    {"explosion_1", SoundClass::Explosion, 1.5f},
    {"rocket_explosion_3", SoundClass::Explosion, 1.7f},
    {"steps_walk", SoundClass::Steps, 2.0f},
    {"steps_run", SoundClass::Steps, 1.6f},
    {"steps_crouch", SoundClass::Steps, 2.4f},
    {"ladder_climb", SoundClass::Ladder, 1.8f},
    {"jump", SoundClass::Jump, 0.4f},
    {"land", SoundClass::Land, 0.35f},
    {"hurt_2", SoundClass::Hurt, 0.6f},
    {"death_cry", SoundClass::Death, 1.3f},
    {"zombie_attack", SoundClass::Growl, 0.4f},
    {"pickup", SoundClass::Pickup, 0.4f},
    {"ui_click", SoundClass::UiClick, 0.15f},
    {"ui_move_cell", SoundClass::UiMove, 0.15f},
    {"weapon_switch", SoundClass::Switch, 0.3f},
    {"grenade_throw", SoundClass::Throw, 0.6f},
    {"knife_swing", SoundClass::Swing, 0.4f},
    {"amb_distant_gunfire", SoundClass::Ambient, 4.5f},
    {"amb_helicopter", SoundClass::Ambient, 6.0f},
    {"amb_siren", SoundClass::Ambient, 5.0f},
    {"vo_lets_go", SoundClass::Voice, 1.1f},
    {"streak_rampage", SoundClass::Streak, 2.4f},
    {"music_menu", SoundClass::Music, 10.0f},
    {"something_new", SoundClass::Other, 0.5f},
};

// The largest distance from zero on either side; an empty buffer gives 0.
float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s)
        p = std::max(p, std::abs(x));
    return p;
}

TEST(ClipSynth, EveryClassSoundsForExactlyItsClipLength) {
    for (const Named& n : kClips) {
        // Names with a common start still have to part ways: shotgun_reload_shell is a Shell,
        // shotgun_reload_close is a Ready and rifle_reload is a plain Reload.
        EXPECT_EQ(sound_class_of(n.clip), n.kind) << n.clip;
        const SynthClip made = synthesize_clip(n.clip, n.length, 48000);
        // An assert rather than an expect, because the lines below read through this pointer.
        ASSERT_TRUE(made.samples) << n.clip;
        EXPECT_FALSE(made.tiled) << n.clip;
        // The product is rounded before the cast, which would otherwise drop a whole sample when
        // the float result falls just short: 0.45 s has to come to 21600.
        EXPECT_EQ(made.samples->size(), static_cast<size_t>(std::round(n.length * 48000)))
            << n.clip;
        const float p = peak(*made.samples);
        // The lower bound rules out a clip that is nearly silent, the upper one a clip beyond full
        // scale.
        EXPECT_GT(p, 0.2f) << n.clip;
        EXPECT_LE(p, 1.0f) << n.clip;
        // Fades in and out: no click where the clip starts, ends or loops.
        EXPECT_EQ(made.samples->front(), 0.0f) << n.clip;
        EXPECT_NEAR(made.samples->back(), 0.0f, 1e-6f) << n.clip;
    }
}

// A 128 s piece would need 6144000 samples, so it comes back as an 8 s tile of 384000 marked for
// repeating. The 10 s music_menu in the table above is still made whole.
TEST(ClipSynth, LongMusicIsARepeatingTileAndBadLengthsAreEmpty) {
    const SynthClip music = synthesize_clip("music_campaign", 128.0f, 48000);
    EXPECT_TRUE(music.tiled);
    EXPECT_EQ(music.samples->size(), 8u * 48000u);
    // Even for these lengths the samples pointer must be set, since it is followed here; it is the
    // buffer that has no entries.
    for (float bad : {-1.0f, NAN, 0.0f})
        EXPECT_TRUE(synthesize_clip("rifle_fire", bad, 48000).samples->empty());
}

TEST(ClipSynth, TheBankMakesEachNameAndLengthOnceAndTheSameEachRun) {
    ClipBank bank;
    const SynthClip& a = bank.get("pistol_fire", 0.45f);
    const SynthClip& b = bank.get("pistol_fire", 0.45f);
    const SynthClip& c = bank.get("pistol_fire", 0.35f);
    // Compares the pointers, not the sound: the second request has to return the very same buffer.
    // The length is part of the key, so 0.35 s gets a buffer of its own and the bank ends up with
    // two entries.
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    EXPECT_EQ(bank.size(), 2u);
    // Compares the contents sample by sample. A clip made afresh, outside the bank, must match
    // exactly, so the synthesis can't depend on anything that changes between calls.
    EXPECT_EQ(*synthesize_clip("pistol_fire", 0.45f, 48000).samples, *a.samples);
}

}  // namespace
}  // namespace sp::test
