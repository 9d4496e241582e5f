#pragma once
// One clip's playback state inside an Animation: length, wrap, speed, time, weight.
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace sp {

enum class WrapMode {
    Once,          // plays to the end, then stops and rewinds
    Loop,          // wraps to the start
    PingPong,      // forth and back, forever
    ClampForever,  // holds the last frame and keeps playing
};

// A visible effect of a clip: an offset the renderer adds on top of the object's transform.
// It peaks halfway through the clip and is zero at both ends.
struct ClipPose {
    glm::vec3 position_offset{0.0f};
    glm::vec3 euler_offset{0.0f};  // degrees
};

struct AnimationState {
    std::string name;
    float length = 0.0f;  // seconds at speed 1
    WrapMode wrap = WrapMode::Once;
    float speed = 1.0f;  // negative plays backwards
    // Seconds into the clip. Loop keeps it in [0, length), PingPong in [0, 2 * length).
    float time = 0.0f;
    float weight = 1.0f;
    bool enabled = false;  // true while the clip plays
    std::optional<ClipPose> pose;

    // time / length; 0 for a zero-length clip.
    float normalized_time() const;
    void set_normalized_time(float t);
    // Where the clip's frame is within [0, 1], after wrapping.
    float phase() const;
    // This clip's contribution to the pose, scaled by weight; zero when stopped.
    ClipPose sample_pose() const;
};

// Float sums of frame times land a hair short of a length; this much short counts as the end.
inline float end_slack(float length) {
    return 1e-4f * (length > 1.0f ? length : 1.0f);
}

}  // namespace sp
