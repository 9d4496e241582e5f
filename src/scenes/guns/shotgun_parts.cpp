#include "scenes/guns/shotgun_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/util/log.h"
#include "scenes/guns/gun_builder.h"

namespace sp {

namespace {

constexpr float kFireShare = 0.45f;     // of the shot interval; the pump takes the rest
constexpr float kLoadEndsShare = 0.2f;  // start and end of loading, each, of the reload clip
// One shell's clip runs 1.2 times its length (0.4 + 0.8); the shells share what the two ends
// leave of the reload clip.
constexpr float kShellPassShare = 1.2f;
constexpr glm::vec3 kShellSize{0.02f, 0.02f, 0.05f};
constexpr glm::vec4 kShellRed{0.7f, 0.12f, 0.1f, 1.0f};
constexpr glm::vec3 kHandAt{0.0f, -0.1f, 0.05f};

// The catalogue's seconds between shots; the fire clip alone when its speed is unusable.
float shot_interval(const GunData& data) {
    const float interval = data.shot_interval();
    return std::isfinite(interval) && interval > 0.0f ? interval : data.fire_clip;
}

// One shell's clip, so that a full clip loads in about the reload clip's length.
float shell_clip(const GunData& data) {
    const int shells = std::max(1, data.clip);
    return data.reload_clip * (1.0f - 2.0f * kLoadEndsShare) / (kShellPassShare * shells);
}

void add_clips(Animation& animation, shotgun& shooter, const GunData& data) {
    const float interval = shot_interval(data);
    animation.add_clip(shooter.fireAnim, interval * kFireShare);
    animation.add_clip(shooter.pumpAnim, interval * (1.0f - kFireShare));
    const float ends = data.reload_clip * kLoadEndsShare;
    animation.add_clip(shooter.toreloadAnim, ends);
    animation.add_clip(shooter.reloadonceAnim, shell_clip(data));
    animation.add_clip(shooter.reloadlastAnim, ends);
}

}  // namespace

void add_shotgun_parts(Scene& scene, GameObject& gun, shotgun& shooter, const GunData& data) {
    if (auto* animation = gun.get_component<Animation>())
        add_clips(*animation, shooter, data);
    else
        log("add_shotgun_parts: gun '", gun.name(), "' has no clip player; its clips skipped");
    const float pump = shot_interval(data) * (1.0f - kFireShare);
    shooter.pumpSound = AudioClip(data.fire_sound.name + "_pump", pump);
    shooter.reloadonceSound = AudioClip(data.reload_sound.name + "_shell", shell_clip(data));
    shooter.reloadlastSound =
        AudioClip(data.reload_sound.name + "_close", data.reload_clip * kLoadEndsShare);
    GameObject& hand = rig_part(scene, "handshell", gun, kHandAt);
    hand.add_component<MeshVisual>(MeshShape::Box, kShellSize, kShellRed).cast_shadows = false;
    hand.set_active(false);
    shooter.handshell = hand;
    if (shooter.clipShell) scene.destroy(*shooter.clipShell);
    shooter.clipShell = {};
}

}  // namespace sp
