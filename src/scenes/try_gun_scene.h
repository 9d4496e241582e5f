#pragma once
// "tryoncemap": the gun shop's trial. A walled practice yard with cover, target soldiers that
// walk about unarmed, the player with the trial gun, the 40 s countdown and its panels. The
// match director is present for its HUD and loading dialog but runs no match, so the trial
// pays, unlocks and counts nothing.
#include "content/map_data.h"
#include "engine/core/scene.h"

namespace sp {

inline constexpr const char* kTryGunScene = "tryoncemap";

void build_try_gun_scene(Scene& scene);
// The practice yard; its enemy spawn points are where the targets stand.
MapData try_gun_range();

}  // namespace sp
