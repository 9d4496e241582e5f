#pragma once
// Turns loaded map content into scene objects: under `parent`, one object named after the map
// holding the ground (tagged "Ground"), the walls, every box with a visual and a static
// collider on layer 0, the sun, and the position objects in named groups.
#include <vector>

#include "content/map_data.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "match/LevelController.h"
#include "match/PlayerSpawnPoints.h"

namespace sp {

struct BuiltMap {
    Ref<GameObject> root;  // named after the map
    std::vector<Ref<GameObject>> player_start;
    std::vector<Ref<GameObject>> enemy_spawn;
    std::vector<Ref<GameObject>> tdm_player_spawn;
    std::vector<Ref<GameObject>> tdm_friend_spawn;
    std::vector<Ref<GameObject>> tdm_enemy_spawn;
    std::vector<Ref<GameObject>> pickups;  // named after their kind
    std::vector<Ref<GameObject>> ladders;
    Ref<GameObject> cutscene_playerpos;  // empty when the map has no cutscene
    std::vector<Ref<GameObject>> cutscene_enemypos;
    Ref<PlayerSpawnPoints> tdm_respawn;  // on the team deathmatch player spawn group
    Ref<LevelController> levels;         // on the map's "MapLevels" object
};

BuiltMap build_map(Scene& scene, const MapData& map, GameObject& parent);

}  // namespace sp
