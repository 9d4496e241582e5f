/*
 * Plays clips at a slightly lowered random pitch and keeps the last played clip at index 0 of the
 * caller's list.
 */
#include "kit/shooter/sound_pick.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/util/random.h"

namespace sp::shooter {

float random_pitch(Random& random) {
    return 0.9f + 0.1f * random.value();
}

void play_with_random_pitch(AudioSource* source, const AudioClip& clip, Random& random) {
    // Drawn before the null check, so a missing source does not change the random sequence.
    float pitch = random_pitch(random);
    if (!source) return;
    source->clip = clip;
    source->set_pitch(pitch);
    source->play();
}

int play_without_repeat(AudioSource* source, std::vector<AudioClip>& clips, Random& random) {
    if (clips.empty()) return -1;
    if (clips.size() == 1) {
        play_with_random_pitch(source, clips[0], random);
        return 0;
    }
    int a = random.range(1, static_cast<int>(clips.size()));
    play_with_random_pitch(source, clips[a], random);
    // With clips A, B, C and a = 2, C plays and the list becomes C, B, A; the next draw starts at
    // 1 and cannot repeat C.
    std::swap(clips[0], clips[a]);
    return a;
}

}  // namespace sp::shooter
