#pragma once
// The first-match cutscene's objects. War Streets gets the full set (its own camera, the
// guide figure with "Idle" and "Walk" states, letterbox UI, the objective marker); the other
// maps get harmless stand-ins built from their spawn points, so the director's cutscene path
// still works if a map scene is entered with the first-match keys.
#include "engine/core/scene.h"
#include "match/GameManager.h"
#include "scenes/map_builder.h"

namespace sp {

void build_cutscene(Scene& scene, const BuiltMap& map, GameManager& director);

}  // namespace sp
