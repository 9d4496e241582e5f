#pragma once
// The gun behaviours a catalogue entry may name: the component each one puts on its weapon
// object, and the parts only that behaviour has (belt rounds, a second pistol, a rocket...).
#include <string_view>

#include "content/gun_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "weapons/genericShooter.h"

namespace sp {

bool known_gun_behaviour(std::string_view name);
// The component for data.behaviour; an unknown name is logged and gets the core gun.
genericShooter& add_gun_behaviour(GameObject& gun, const GunData& data);
// After the common parts: whatever only that behaviour has.
void add_behaviour_parts(Scene& scene, GameObject& gun, genericShooter& shooter,
                         const GunData& data);

}  // namespace sp
