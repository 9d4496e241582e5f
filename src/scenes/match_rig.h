#pragma once
// What every gameplay scene shares: the director (created first, so it wakes first), the
// player, the HUD, the sounds and the templates; and the wiring of one map into the director.
#include "content/gun_catalogue.h"
#include "content/map_data.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "match/GameManager.h"
#include "scenes/map_builder.h"
#include "scenes/player_builder.h"

namespace sp {

struct MatchRig {
    GameManager& director;
    PlayerRig player;
    Ref<GameObject> hud_canvas;
    const GunCatalogue& guns;  // the engine's; the pick-ups reuse it
};

MatchRig build_match_rig(Scene& scene);

// Points the director's map-dependent fields at `map`: level data, start and spawn points,
// respawn points, cutscene points; puts the player on the map's first start point and lays
// the pick-ups out on their points.
void wire_map(Scene& scene, GameManager& director, const BuiltMap& map, const PlayerRig& player,
              bool team_deathmatch);
// Lays one pick-up from its template at each pick-up point of the map.
void place_pickups(Scene& scene, const BuiltMap& map, const GunCatalogue& guns);
// Explosive barrels beside the map's health pick-ups, where there is room.
void place_barrels(Scene& scene, const MapData& data, const BuiltMap& map);

}  // namespace sp
