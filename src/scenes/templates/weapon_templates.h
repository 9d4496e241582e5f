#pragma once
// Object templates of the weapon rig: the weapon pick-up ("pickgun"), the ammo clip, the
// ejected shell, the thrown grenade with its blast, and the impact effects of the guns.
#include <string>
#include <vector>

#include "content/gun_catalogue.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/prefab.h"
#include "kit/shooter/impact_effects.h"

namespace sp {

// Tagged "pickgun" with a trigger and a givegun for the gun's weapon index.
Prefab weapon_pickup_template(const GunData& gun);
// An ammo clip of `ammo` rounds for the gun held when it appears; the player object is found
// by `player_name`.
Prefab ammo_clip_template(int ammo, std::string player_name = "Player");
// A small brass case with a body, removed a few seconds after it is thrown out.
Prefab shell_template();
// A grenade of the fifth category: a body with a fuse; its blast pushes and hurts hit volumes
// within the catalogue radius.
Prefab grenade_template(const GrenadeData& grenade);
// What an explosion does: its push and damage within `radius`, how long it stays, its sounds.
struct BlastSettings {
    float radius = 0.0f;
    float power = 0.0f;
    float damage = 0.0f;
    float seconds = 2.0f;
    std::vector<AudioClip> sounds;  // at least two
};
// An explosion object: `flash` to see at the blast point, a spatial sound source and the
// explosion component that pushes and hurts hit volumes.
Prefab explosion_template(std::string name, Prefab flash, BlastSettings settings);
// A red barrel on the world layer that explodes when shot enough.
Prefab barrel_template();
// Impact effects by surface; blood for hit volumes on the bots' layer.
shooter::ImpactEffects impact_templates();

}  // namespace sp
