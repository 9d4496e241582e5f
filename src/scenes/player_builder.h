#pragma once
// The player rig: "PlayerRoot" > "Player" (tag "Player", layer 11, character mover and the
// player controller) > "MainCamera" (tag "MainCamera") > "WeaponCamera" (draws the held
// weapon on layer 20 over the world), plus the hidden body shown when the player dies.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "scenes/hud/hud_builder.h"

namespace sp {

inline constexpr float kPlayerRadius = 0.4f;
inline constexpr float kPlayerHeight = 2.0f;  // the controller's standing height
inline constexpr float kEyeHeight = 1.6f;

struct PlayerRig {
    Ref<GameObject> root;    // the player's parent, which the director shows
    Ref<GameObject> player;  // "Player"
    Ref<GameObject> camera;  // "MainCamera"
    Ref<GameObject> weapon_camera;
    Ref<GameObject> weapons;  // where the weapon rig puts the guns
    Ref<GameObject> body;     // hidden until the player dies
};

PlayerRig build_player(Scene& scene);
// Gives the player controller its HUD widgets, once the HUD exists.
void connect_player_hud(const PlayerRig& rig, const PlayerHud& hud);

}  // namespace sp
