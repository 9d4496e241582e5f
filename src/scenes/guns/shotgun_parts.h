#pragma once
// Scene parts only the shotgun has. The rig builder calls this after it has made the common
// parts of a gun: it splits the catalogue's shot interval into the fire clip (0.45) and the
// pump clip (0.55), adds the loading clips (start and end 0.2 of the reload clip each, one
// shell so that a full clip loads in about the reload clip's length), the pump and loading
// sounds, the hidden hand shell, and removes the magazine model (the shotgun has none).
#include "content/gun_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "weapons/shotgun.h"

namespace sp {

void add_shotgun_parts(Scene& scene, GameObject& gun, shotgun& shooter, const GunData& data);

}  // namespace sp
