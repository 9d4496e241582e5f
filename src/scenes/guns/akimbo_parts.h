#pragma once
// Scene parts only the dual pistols have. The rig builder calls this after it has made the
// common parts of a gun (clip player with the core clips, sound sources, rayfirer, muzzle,
// smoke, magazine, shell port): it points the first pistol's fields at those common parts and
// adds the second pistol beside the first, mirrored across the view (its model, muzzle flash,
// smoke emitter, shell port and shot sound source), and the second fire clip on the shared
// clip player, as long as the first one.
#include "content/gun_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "weapons/akimboShooter.h"

namespace sp {

void add_akimbo_parts(Scene& scene, GameObject& gun, akimboShooter& shooter, const GunData& data);

}  // namespace sp
