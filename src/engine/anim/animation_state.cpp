/*
 * Turns a clip's playback time into a phase within [0, 1], and that into the clip's pose offset.
 */
#include "engine/anim/animation_state.h"

#include <cmath>

#include "engine/util/mathf.h"

namespace sp {

float AnimationState::normalized_time() const {
    return length > 0.0f ? time / length : 0.0f;
}

void AnimationState::set_normalized_time(float t) {
    time = t * length;
}

float AnimationState::phase() const {
    if (!(length > 0.0f)) return 0.0f;
    switch (wrap) {
        case WrapMode::Loop:
            return repeat(time, length) / length;
        case WrapMode::PingPong:
            // With length 2, time 3 is on the way back: it folds to 1, giving phase 0.5.
            return ping_pong(time, length) / length;
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return clamp01(time / length);
}

ClipPose AnimationState::sample_pose() const {
    if (!enabled || !pose) return {};
    // At phase 0.25 and weight 1 this gives about 0.71 of the full offset.
    const float f = std::sin(kPi * phase()) * weight;
    return {pose->position_offset * f, pose->euler_offset * f};
}

}  // namespace sp
