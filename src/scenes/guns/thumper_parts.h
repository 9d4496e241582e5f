#pragma once
// What only the two-barrel gun has on top of the core gun's parts: the one-round reload clip
// and sound, a muzzle flash and a smoke emitter per barrel, no magazine model, spent shells
// thrown out on reload, and a clip of two rounds.
#include "content/gun_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "weapons/Thumper.h"

namespace sp {

void add_thumper_parts(Scene& scene, GameObject& gun, Thumper& shooter, const GunData& data);

}  // namespace sp
