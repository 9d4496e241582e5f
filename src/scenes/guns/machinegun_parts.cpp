#include "scenes/guns/machinegun_parts.h"

#include <array>
#include <string>

#include "engine/anim/animation.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/util/log.h"
#include "scenes/guns/gun_builder.h"

namespace sp {

namespace {

constexpr float kShortReloadShare = 0.7f;  // the short reload against the long one
constexpr glm::vec3 kRoundSize{0.012f, 0.012f, 0.035f};
constexpr glm::vec4 kBrass{0.78f, 0.62f, 0.25f, 1.0f};
// The belt hangs from the feed on the gun's left side; bullet1 sits at the feed.
constexpr glm::vec3 kFeed{-0.04f, -0.02f, 0.05f};
constexpr glm::vec3 kRoundGap{-0.004f, -0.014f, -0.006f};

void add_belt(Scene& scene, GameObject& gun, machinegun& shooter) {
    const std::array<Ref<GameObject>*, machinegun::kBeltRounds> rounds = {
        &shooter.bullet1, &shooter.bullet2, &shooter.bullet3, &shooter.bullet4,
        &shooter.bullet5, &shooter.bullet6, &shooter.bullet7, &shooter.bullet8};
    for (size_t i = 0; i < rounds.size(); ++i) {
        const glm::vec3 at = kFeed + static_cast<float>(i) * kRoundGap;
        GameObject& round = rig_part(scene, "bullet" + std::to_string(i + 1), gun, at);
        round.add_component<MeshVisual>(MeshShape::Box, kRoundSize, kBrass).cast_shadows = false;
        *rounds[i] = round;
    }
}

}  // namespace

void add_machinegun_parts(Scene& scene, GameObject& gun, machinegun& shooter, const GunData& data) {
    auto* animation = gun.get_component<Animation>();
    if (!animation) {
        log("add_machinegun_parts: gun '", gun.name(),
            "' has no clip player; short reload skipped");
    } else {
        animation->add_clip(shooter.reload2Anim, data.reload_clip * kShortReloadShare);
    }
    shooter.reload2Sound =
        AudioClip(data.reload_sound.name + "_short", data.reload_sound.length * kShortReloadShare);
    add_belt(scene, gun, shooter);
    // No magazine model: the belt is what the player watches run down.
    if (shooter.clipShell) scene.destroy(*shooter.clipShell);
    shooter.clipShell = {};
}

}  // namespace sp
