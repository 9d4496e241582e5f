#pragma once
// One gun of the player's weapon rig: the weapon object under the holder with its behaviour
// (chosen by the catalogue's behaviour name), clips, sound sources, its "rayfirer" on the view,
// muzzle flash, smoke, magazine and shell port. Shared by the rig builder and the parts of
// the guns that have more than the core gun.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "content/gun_catalogue.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "engine/scene3d/camera.h"
#include "kit/shooter/impact_effects.h"
#include "weapons/genericShooter.h"

namespace sp {

// Gun model poses, local to the weapon holder, framed for the weapon camera's narrow view
// (32 degrees, 20 aimed): at the hip the gun shows from the lower right, aimed its top sits
// just under the crosshair, retracted it is out of sight.
inline constexpr glm::vec3 kHip{0.16f, -0.15f, 0.55f};
inline constexpr glm::vec3 kAimPose{0.0f, -0.075f, 0.45f};
inline constexpr glm::vec3 kRetracted{0.2f, -0.6f, 0.35f};
inline constexpr glm::vec3 kRunPose{0.08f, -0.2f, 0.45f};
// Shots see everything but the player's own body and view layers.
inline constexpr std::uint32_t kShotMask =
    kDefaultRaycastLayers & ~(layer_bit(kPlayerLayer) | layer_bit(kPlayerBodyLayer));

// What every gun of the rig shares.
struct GunContext {
    Ref<GameObject> player;
    Ref<GameObject> camera;
    Ref<Camera> weapon_camera;
    Ref<GameObject> thrower;
    Ref<GameObject> melee;
    Prefab shell;
    shooter::ImpactEffects impacts;
};

// A child on the player's view layer at a local position.
GameObject& rig_part(Scene& scene, std::string name, GameObject& parent, glm::vec3 at);
// A source that plays only when told.
AudioSource& quiet_source(GameObject& go);
AudioClip clip_of(const GunSound& sound);

// The weapon object for `data`, hidden, with the gun behaviour it names and its parts.
genericShooter& build_gun(Scene& scene, GameObject& holder, const GunData& data,
                          const GunContext& ctx);

}  // namespace sp
