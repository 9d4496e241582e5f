#pragma once
// The gameplay scenes: the five map scenes of the campaign and minigun modes ("MapOne",
// "MapOne_1", "MapOne_2", "new map1", "new map2"), the team deathmatch scene "TDM" and the
// gun shop's trial "tryoncemap"; the menu ("MainMenu") comes first in the build.
// Each builder reads its map files first: a bad file throws ContentError before anything is
// built, so the scene manager logs it and the scene does not start.
#include "content/map_catalog.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace sp {

void register_game_scenes(SceneManager& manager);

// One map, shown at its 1-based index of the director's `maps`.
void build_map_scene(Scene& scene, const MapEntry& entry);
// All five maps, hidden; the director shows the one the saved "currentmap" names, and the
// spawn points, level data and respawn points come from that map.
void build_tdm_scene(Scene& scene);

}  // namespace sp
