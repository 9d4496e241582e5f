#pragma once
// Scene parts only the automatic rifle has. The rig builder calls this after it has made the
// common parts of a gun: it adds the short reload clip (reload2, 0.7 of the long one) and its
// sound, the eight visible rounds of the belt hanging at the gun's side, and removes the
// magazine model (the belt replaces it).
#include "content/gun_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "weapons/machinegun.h"

namespace sp {

void add_machinegun_parts(Scene& scene, GameObject& gun, machinegun& shooter, const GunData& data);

}  // namespace sp
