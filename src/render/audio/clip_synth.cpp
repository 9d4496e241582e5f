/*
 * Turns a clip name into samples. sound_class_of() sorts the name into a class by its substrings
 * and prefixes, write() hands the class to its generator, and peak_of() sets the level passed to
 * synth::finish(). Some generators also take a variant read from the name, such as the weight of
 * steps or the theme of music. ClipBank sits in front and keeps each result, so a clip is
 * synthesized on its first request and looked up after that. Matching takes the first hit, so the
 * order of the tests and tables decides the class.
 */
#include "render/audio/clip_synth.h"

#include <array>
#include <cmath>
#include <utility>

#include "render/audio/synth_sounds.h"

namespace sp::render {

namespace {

bool has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

bool starts(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix;
}

// Handling sounds carry the gun's prefix too ("rifle_reload", "shotgun_fire_pump"), so the
// step names are tested before the gun names.
SoundClass handling_class(std::string_view name) {
    if (has(name, "_pump")) return SoundClass::Pump;
    if (has(name, "_shell") || has(name, "_round")) return SoundClass::Shell;
    if (has(name, "_ready") || has(name, "_close")) return SoundClass::Ready;
    if (has(name, "reload")) return SoundClass::Reload;
    return SoundClass::Other;
}

SoundClass gun_class(std::string_view name) {
    using C = SoundClass;
    // The first matching prefix wins, so a longer name has to stand before its shorter form: with
    // "pistol" first, "pistol_heavy_fire" would never reach HeavyPistol.
    constexpr std::array<std::pair<std::string_view, C>, 12> kGuns{{
        {"pistol_heavy", C::HeavyPistol},
        {"pistol", C::Pistol},
        {"rifle_heavy", C::HeavyRifle},
        {"rifle", C::Rifle},
        {"smg", C::Smg},
        {"shotgun", C::Shotgun},
        {"sniper", C::Sniper},
        {"lmg", C::MachineGun},
        {"minigun", C::MachineGun},
        {"thumper", C::Launcher},
        {"rpg", C::Launcher},
        {"rocket_fire", C::Launcher},
    }};
    for (const auto& [prefix, c] : kGuns)
        if (starts(name, prefix)) return c;
    return C::Other;
}

SoundClass world_class(std::string_view name) {
    using C = SoundClass;
    // Order matters here too: "ui_click" stands before "ui_", and "death" before "zombie", so
    // "zombie_death" is a Death and not a Growl.
    constexpr std::array<std::pair<std::string_view, C>, 20> kWorld{{
        {"bot_shot", C::BotShot},    {"dry_click", C::DryClick},
        {"explosion", C::Explosion}, {"steps_", C::Steps},
        {"ladder", C::Ladder},       {"jump", C::Jump},
        {"land", C::Land},           {"hurt", C::Hurt},
        {"death", C::Death},         {"zombie", C::Growl},
        {"pickup", C::Pickup},       {"ui_click", C::UiClick},
        {"ui_", C::UiMove},          {"weapon_switch", C::Switch},
        {"throw", C::Throw},         {"swing", C::Swing},
        {"amb_", C::Ambient},        {"music", C::Music},
        {"vo_", C::Voice},           {"streak_", C::Streak},
    }};
    // These four words count anywhere in the name, since they may follow what makes the sound, as
    // in "rocket_explosion". The others must open the name, which keeps short ones such as "land"
    // from matching in the middle of a word.
    for (const auto& [part, c] : kWorld)
        if (part == "explosion" || part == "death" || part == "throw" || part == "swing"
                ? has(name, part)
                : starts(name, part))
            return c;
    return C::Other;
}

// The number picks the variant in synth::ambient(); a name without a known word gets 3.
int ambient_kind(std::string_view name) {
    if (has(name, "gunfire")) return 0;
    if (has(name, "heli")) return 1;
    if (has(name, "siren")) return 2;
    return 3;
}

int music_theme(std::string_view name) {
    if (has(name, "deathmatch") || has(name, "tdm")) return 1;
    if (has(name, "menu")) return 2;
    return 0;
}

// Any streak name without "triple" or "quad" gets five notes.
int fanfare_notes(std::string_view name) {
    if (has(name, "triple")) return 3;
    if (has(name, "quad")) return 4;
    return 5;
}

// The loudest sample of each class: guns and blasts on top, the interface and loops below.
float peak_of(SoundClass c) {
    using C = SoundClass;
    switch (c) {
        case C::Explosion:
            return 0.95f;
        case C::Ambient:
            return 0.3f;
        case C::Music:
            return 0.4f;
        case C::Steps:
        case C::Ladder:
            return 0.35f;
        case C::UiClick:
        case C::UiMove:
        case C::Pickup:
            return 0.45f;
        case C::Voice:
        case C::Streak:
            return 0.5f;
        case C::Reload:
        case C::Ready:
        case C::Pump:
        case C::Shell:
        case C::DryClick:
        case C::Switch:
            return 0.55f;
        // Takes in the guns and also the body sounds, throws, swings and unknown names, so a new
        // class is as loud as a gun until it gets a case of its own.
        default:
            return 0.85f;
    }
}

void write(synth::Buffer& b, SoundClass c, std::string_view name, uint32_t seed) {
    using C = SoundClass;
    switch (c) {
        case C::DryClick:
            return synth::dry_click(b, seed);
        case C::Reload:
            return synth::reload_steps(b, seed);
        case C::Ready:
            return synth::ready_rack(b, seed);
        case C::Pump:
            return synth::pump(b, seed);
        case C::Shell:
            return synth::shell_in(b, seed);
        case C::Explosion:
            return synth::explosion(b, seed);
        case C::Steps: {
            // "run" is tested first, then "crouch"; other step names, such as a plain walk, get
            // the middle weight.
            const float weight = has(name, "run") ? 1.0f : has(name, "crouch") ? 0.5f : 0.75f;
            return synth::footsteps(b, 4, weight, seed);
        }
        case C::Ladder:
            return synth::ladder(b, seed);
        case C::Jump:
            return synth::jump(b, seed);
        case C::Land:
            return synth::land(b, seed);
        case C::Hurt:
            return synth::hurt(b, seed);
        case C::Death:
            return synth::death(b, seed);
        case C::Growl:
            return synth::growl(b, seed);
        case C::Pickup:
            return synth::pickup(b, seed);
        case C::UiClick:
            return synth::ui_tick(b, 1.0f);
        case C::UiMove:
            return synth::ui_tick(b, 0.7f);
        case C::Switch:
            return synth::weapon_switch(b, seed);
        case C::Throw:
            return synth::whoosh(b, 0.8f, seed);
        case C::Swing:
            return synth::whoosh(b, 1.6f, seed);
        case C::Ambient:
            return synth::ambient(b, ambient_kind(name), seed);
        case C::Music:
            return synth::music(b, music_theme(name), seed);
        case C::Voice:
            return synth::radio_voice(b, seed);
        case C::Streak:
            return synth::fanfare(b, fanfare_notes(name), seed);
        case C::Other:
            return synth::blip(b, seed);
        // The classes left over are the guns, from Pistol to Launcher, and BotShot. They share one
        // generator, which gets the class to tell them apart. A new class without a case would
        // sound like a shot as well.
        default:
            return synth::gun_shot(b, c, seed);
    }
}

}  // namespace

// Handling goes first because its names open with a gun's name: "shotgun_fire_pump" is a Pump,
// while "rifle_fire" falls through the first two steps and ends as a Rifle. A name that no step
// knows comes back as Other.
SoundClass sound_class_of(std::string_view name) {
    if (SoundClass c = handling_class(name); c != SoundClass::Other) return c;
    if (SoundClass c = world_class(name); c != SoundClass::Other) return c;
    return gun_class(name);
}

const char* sound_class_name(SoundClass c) {
    // Indexed by the enum's value, so the names must keep the order of SoundClass: a class added
    // in the middle without its name here would shift the names after it.
    constexpr std::array<const char*, 34> kNames{
        "pistol",      "heavy pistol", "rifle",    "heavy rifle", "smg",     "shotgun", "sniper",
        "machine gun", "launcher",     "bot shot", "dry click",   "reload",  "ready",   "pump",
        "shell",       "explosion",    "steps",    "ladder",      "jump",    "land",    "hurt",
        "death",       "growl",        "pickup",   "ui click",    "ui move", "switch",  "throw",
        "swing",       "ambient",      "music",    "voice",       "streak",  "other"};
    const auto i = static_cast<size_t>(c);
    return i < kNames.size() ? kNames[i] : "other";
}

SynthClip synthesize_clip(std::string_view name, float length, int rate) {
    // A length that is not finite or is below zero is treated as an empty clip.
    if (!std::isfinite(length) || length < 0.0f) length = 0.0f;
    const SoundClass c = sound_class_of(name);
    SynthClip out;
    out.rate = rate;
    // Four 120 bpm bars: long music repeats them instead of holding minutes of samples.
    out.tiled = length > kLongestUntiled;
    // At 120 bpm a bar of four beats lasts 2 s, hence 8 s for four. A 60 s clip stores 8 s and is
    // tiled; one of exactly 12 s is still written whole.
    synth::Buffer b(out.tiled ? 8.0f : length, rate);
    // The seed comes from the name alone, so a clip gets the same seed in each run and at any
    // length.
    write(b, c, name, synth::seed_of(name.data(), name.size()));
    synth::finish(b, peak_of(c));
    out.samples = std::make_shared<const std::vector<float>>(std::move(b.samples));
    return out;
}

const SynthClip& ClipBank::get(std::string_view name, float length) {
    // Lengths are compared in steps of 0.1 ms, so float noise does not make a second copy: 1.23456
    // s becomes key 12346. A length that is not finite shares key 0, matching the empty clip
    // synthesize_clip() makes of it.
    const int64_t key_length =
        std::isfinite(length) ? static_cast<int64_t>(std::llround(length * 1e4)) : 0;
    auto key = std::make_pair(std::string(name), key_length);
    auto it = clips_.find(key);
    if (it == clips_.end())
        it = clips_.emplace(std::move(key), synthesize_clip(name, length, rate_)).first;
    // The reference stays valid while the bank lives, because a std::map does not move its entries
    // on insertion and nothing here erases them.
    return it->second;
}

}  // namespace sp::render
