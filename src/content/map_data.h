#pragma once
// One map's content as loaded from data/maps/<file>.json. Positions are metres in map space:
// the walled area spans x in [-width/2, width/2] and z in [-depth/2, depth/2]; the ground's
// top is y = 0; yaw is degrees about +Y (0 faces +Z, 90 faces +X).
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sp {

// A static box: a building, a wall piece, a car, a crate.
struct MapBox {
    std::string name;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // full extents, all > 0
    float yaw = 0.0f;
    glm::vec4 color{1.0f};
    std::string tag;  // empty: untagged
};

// A position object: where something starts, faces `yaw`.
struct MapPoint {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

struct MapPickup {
    std::string kind;  // "health", "grenade", "ammo" (also the pick-up's tag) or "coins"
    MapPoint point;
};

// A climbable ladder standing at `base`, facing the wall it leans on, reaching `height`.
struct MapLadder {
    MapPoint base;
    float height = 0.0f;
};

struct MapLight {
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float pitch = 50.0f;  // degrees below the horizon
    float yaw = 0.0f;
};

// The first-match cutscene's points (War Streets only).
struct MapCutscene {
    MapPoint playerpos;
    std::vector<MapPoint> enemypos;  // at least 3
};

struct MapData {
    std::string file;  // the file it came from, for messages
    std::string name;  // "War Streets"
    float width = 0.0f;
    float depth = 0.0f;
    float wall_height = 0.0f;
    float wall_thickness = 0.0f;
    glm::vec4 wall_color{1.0f};
    glm::vec4 ground_color{1.0f};
    MapLight light;
    std::vector<MapBox> boxes;

    std::vector<MapPoint> player_start;      // campaign start points
    std::vector<MapPoint> enemy_spawn;       // level bots, 4..8
    std::vector<MapPoint> tdm_player_spawn;  // team deathmatch respawn points
    std::vector<MapPoint> tdm_friend_spawn;
    std::vector<MapPoint> tdm_enemy_spawn;
    std::vector<MapPickup> pickups;
    std::vector<MapLadder> ladders;
    std::optional<MapCutscene> cutscene;

    std::vector<int> levelPoints;  // per level index: kill target x 100
};

}  // namespace sp
