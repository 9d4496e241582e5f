#pragma once
// The impact effect templates of a hit-scan weapon, one per surface tag. "HitBox" on the bots'
// layer ("NPCs") bleeds; "HitBox" on any other layer, and every other tag, gets no effect.
#include <string_view>

#include "engine/core/prefab.h"
#include "engine/physics/layers.h"

namespace sp::shooter {

struct ImpactEffects {
    Prefab untagged;  // "Untagged"
    Prefab concrete;
    Prefab nodecal;
    Prefab metal;
    Prefab wood;
    Prefab water;
    Prefab glass;
    Prefab blood;  // "HitBox" on the blood layer
    int blood_layer = kNpcsLayer;

    // The template for a hit object's tag and layer; nullptr when it gets no effect (an
    // unconfigured template also gives nullptr).
    const Prefab* choose(std::string_view tag, int layer) const;
};

}  // namespace sp::shooter
