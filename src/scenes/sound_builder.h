#pragma once
// The match's sound sources and clips: the director's own source, the music, click, streak,
// ambience and pick-up sources, each clip with a length so playback ends even headless.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "match/GameManager.h"

namespace sp {

// Adds the director's own source to `director_object` and creates the others under "Audio".
void build_sounds(Scene& scene, GameObject& director_object, GameManager& director);

}  // namespace sp
