#pragma once
// The sound families of the clip synthesizer. Each writes into a buffer already sized to the
// clip and leaves the level to finish().
#include <cstdint>

#include "render/audio/clip_synth.h"
#include "render/audio/synth_dsp.h"

namespace sp::render::synth {

// Guns and their handling.
void gun_shot(Buffer& b, SoundClass gun, uint32_t seed);
void dry_click(Buffer& b, uint32_t seed);
void reload_steps(Buffer& b, uint32_t seed);
void ready_rack(Buffer& b, uint32_t seed);
void pump(Buffer& b, uint32_t seed);
void shell_in(Buffer& b, uint32_t seed);
void explosion(Buffer& b, uint32_t seed);
void weapon_switch(Buffer& b, uint32_t seed);
void whoosh(Buffer& b, float pitch, uint32_t seed);

// Bodies and the world.
void footsteps(Buffer& b, int steps, float weight, uint32_t seed);
void ladder(Buffer& b, uint32_t seed);
void jump(Buffer& b, uint32_t seed);
void land(Buffer& b, uint32_t seed);
void hurt(Buffer& b, uint32_t seed);
void death(Buffer& b, uint32_t seed);
void growl(Buffer& b, uint32_t seed);
void ambient(Buffer& b, int kind, uint32_t seed);  // 0 far gunfire, 1 helicopter, 2 siren, 3 wind

// The interface, voices and music.
void pickup(Buffer& b, uint32_t seed);
void ui_tick(Buffer& b, float pitch);
void radio_voice(Buffer& b, uint32_t seed);
void fanfare(Buffer& b, int notes, uint32_t seed);
void music(Buffer& b, int theme, uint32_t seed);
void blip(Buffer& b, uint32_t seed);

}  // namespace sp::render::synth
