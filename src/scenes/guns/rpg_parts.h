#pragma once
// What only the rocket launcher has on top of the core gun's parts: the rocket model in the
// tube, the point rockets leave from, and the rocket template, which flies straight ahead and
// on its first contact (or after a few seconds) leaves a blast that pushes and hurts every hit
// volume around it. The launcher has no magazine model and ejects no shells.
#include "content/gun_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "weapons/RPG.h"

namespace sp {

void add_rpg_parts(Scene& scene, GameObject& gun, RPG& shooter, const GunData& data);

// The flying rocket for `data`: speed, lifetime from the gun's range, and its blast (damage
// and push from the gun's damage and force when set).
Prefab rocket_template(const GunData& data);
// The blast a rocket leaves: a flash, a sound source and the blast component.
Prefab rocket_blast_template(float damage, float power);

}  // namespace sp
