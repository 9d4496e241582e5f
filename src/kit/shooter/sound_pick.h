#pragma once
// Small sound helpers shared by the kit and the game: the shot-style random pitch and the
// random pick that never plays the same clip twice in a row.
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sp {
class AudioSource;
class Random;
}  // namespace sp

namespace sp::shooter {

// 0.9 + 0.1 x a uniform draw in [0, 1].
float random_pitch(Random& random);

// Sets `clip` on the source, gives it random_pitch() and plays it; nothing without a source.
void play_with_random_pitch(AudioSource* source, const AudioClip& clip, Random& random);

// Picks a uniformly from 1 .. size - 1, plays clips[a] with random_pitch() and swaps entries
// 0 and a, so the clip just played sits at 0 and is never the next pick. Returns a. With a
// single clip it plays that one (returns 0); with none it plays nothing (returns -1).
int play_without_repeat(AudioSource* source, std::vector<AudioClip>& clips, Random& random);

}  // namespace sp::shooter
