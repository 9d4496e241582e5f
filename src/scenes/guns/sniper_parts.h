#pragma once
// Scene parts only the sniper rifle has. The rig builder calls this after it has made the
// common parts of a gun (clip player with the core clips, sound sources, rayfirer, muzzle,
// smoke, magazine, shell port): it splits the shot into the fire clip and the hand cycling
// ("ejectshell"), ejects a casing while the bolt cycles, gives the poses a speed, and hooks the
// HUD buttons the sniper swaps while held.
//
// Buttons, searched under the object named "HUD" (inactive ones too): "AimButton" becomes the
// zoom button, "PreviousZoomButton" and "AutoShootButton" are used when the HUD has them, and
// "ZoomFireButton" is made (hidden, beside the zoom button) unless an earlier sniper made it.
// Without a "HUD" object the sniper swaps no buttons (logged).
#include "content/gun_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "weapons/sniper.h"

namespace sp {

void add_sniper_parts(Scene& scene, GameObject& gun, sniper& shooter, const GunData& data);

}  // namespace sp
