#pragma once
// The gun models of the gun screens on the menu's preview stage: a turntable above the
// stage's pedestal on which one model at a time turns.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace sp {

// The turning holder for the models, on `stage` (the menu's GunsModleObject).
GameObject& build_preview_turntable(Scene& scene, GameObject& stage);

// A hidden gun model of a shop category (0..3 guns, 4 grenades) on the turntable, sized like
// the category's guns and tinted by `tint` (0..1 picks a shade).
GameObject& build_preview_model(Scene& scene, GameObject& turntable, std::string name, int category,
                                float tint);

}  // namespace sp
