/*
 * Turns a MapData description into scene objects under one root and returns a BuiltMap of
 * references to those that gameplay needs later. Solid boxes become a mesh plus a static collider,
 * points become bare transforms grouped by purpose, and ladders become a visible box with a
 * trigger in front. Everything is placed in local coordinates, so the map follows the parent it is
 * built under. The reference lists keep the order of the map data, so an index means the same in
 * both.
 */
#include "scenes/map_builder.h"

#include <string>

#include "engine/physics/layers.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_visual.h"
#include "player/LadderVolume.h"
#include "scenes/physics_parts.h"

namespace sp {

namespace {

constexpr float kGroundThickness = 1.0f;
constexpr float kLadderWidth = 0.8f;
constexpr float kLadderDepth = 0.12f;
constexpr float kLadderVolumeWidth = 1.0f;
constexpr float kLadderVolumeDepth = 1.0f;
// How far the climbing volume rises above the ladder's own height.
constexpr float kLadderOverhang = 0.5f;
const glm::vec4 kLadderColor{0.35f, 0.25f, 0.15f, 1.0f};

// The same size goes to the mesh and the collider, so what is seen and what blocks cannot drift
// apart. Boxes turn around the vertical axis only.
GameObject& solid_box(Scene& scene, const MapBox& box, GameObject& parent) {
    GameObject& go = scene.create(box.name, &parent);
    go.set_layer(0);
    // An empty tag, as the walls have, leaves the object's default tag untouched.
    if (!box.tag.empty()) go.set_tag(box.tag);
    go.transform().set_local_position(box.center);
    go.transform().set_local_euler_angles({0.0f, box.yaw, 0.0f});
    go.add_component<MeshVisual>(MeshShape::Box, box.size, box.color);
    add_static_box(go, box.size);
    return go;
}

void build_ground_and_walls(Scene& scene, const MapData& map, GameObject& root) {
    const float t = map.wall_thickness;
    const float h = map.wall_height;
    const float w = map.width;
    const float d = map.depth;
    // The centre sits half a thickness down, at -0.5, so the top surface lies exactly at y 0,
    // where the walls stand. The extra 2 * t carries the ground under the walls: a width of 40
    // with walls of 1 gives 42.
    solid_box(scene,
              {"Ground",
               {0, -kGroundThickness / 2, 0},
               {w + 2 * t, kGroundThickness, d + 2 * t},
               0.0f,
               map.ground_color,
               "Ground"},
              root);
    GameObject& walls = scene.create("Walls", &root);
    // The walls stand outside the playable area: with a depth of 60 and a thickness of 1, the
    // north wall is centred at 30.5 and its inner face is at 30. North and south are longer by 2 *
    // t to close the corners, and east and west stop at d so that they don't overlap them.
    const MapBox sides[] = {
        {"Wall North", {0, h / 2, d / 2 + t / 2}, {w + 2 * t, h, t}, 0.0f, map.wall_color, ""},
        {"Wall South", {0, h / 2, -d / 2 - t / 2}, {w + 2 * t, h, t}, 0.0f, map.wall_color, ""},
        {"Wall East", {w / 2 + t / 2, h / 2, 0}, {t, h, d}, 0.0f, map.wall_color, ""},
        {"Wall West", {-w / 2 - t / 2, h / 2, 0}, {t, h, d}, 0.0f, map.wall_color, ""},
    };
    for (const MapBox& side : sides)
        solid_box(scene, side, walls);
}

void build_sun(Scene& scene, const MapData& map, GameObject& root) {
    GameObject& sun = scene.create("Sun", &root);
    // Only the rotation is set, since a directional light shines the same way everywhere and its
    // position has no effect.
    sun.transform().set_local_euler_angles({map.light.pitch, map.light.yaw, 0.0f});
    auto& light = sun.add_component<Light>();
    light.type = LightType::Directional;
    light.color = map.light.color;
    light.intensity = map.light.intensity;
    light.shadows = LightShadows::Soft;
}

GameObject& position_object(Scene& scene, std::string name, GameObject& group,
                            const MapPoint& point) {
    GameObject& go = scene.create(std::move(name), &group);
    go.transform().set_local_position(point.position);
    go.transform().set_local_euler_angles({0.0f, point.yaw, 0.0f});
    return go;
}

// Entry i of the result is the object for points[i], named from 0 up, such as "EnemySpawn 0". An
// empty list still creates the group object, which build_points relies on when it looks one up by
// name.
std::vector<Ref<GameObject>> point_group(Scene& scene, const char* group_name,
                                         const char* point_name,
                                         const std::vector<MapPoint>& points, GameObject& root) {
    GameObject& group = scene.create(group_name, &root);
    std::vector<Ref<GameObject>> out;
    for (size_t i = 0; i < points.size(); ++i) {
        // Appended step by step: GCC 12's -O2 reads `const char* + string&&` as a bad overlap.
        std::string name = point_name;
        name += ' ';
        name += std::to_string(i);
        out.emplace_back(&position_object(scene, std::move(name), group, points[i]));
    }
    return out;
}

void build_ladders(Scene& scene, const MapData& map, GameObject& root, BuiltMap& built) {
    GameObject& group = scene.create("Ladders", &root);
    for (const MapLadder& ladder : map.ladders) {
        GameObject& go = position_object(scene, "Ladder", group, ladder.base);
        auto& rungs = go.add_component<MeshVisual>(
            MeshShape::Box, glm::vec3(kLadderWidth, ladder.height, kLadderDepth), kLadderColor);
        // The object's origin is the foot of the ladder, so the mesh is raised by half its height.
        // Without this, half of it would sink below the base.
        rungs.center = {0.0f, ladder.height / 2, 0.0f};
        // The climbing volume stands in front of the rungs and reaches a little over the roof
        // edge, so a climber leaves it by stepping onto the roof. Kept out of gun rays.
        go.set_layer(kIgnoreRaycastLayer);
        // A ladder of height 3 gives a reach of 3.5. Centred at 1.75, the trigger covers 0 to 3.5,
        // and in depth it runs from -1 to 0 on the ladder's local z, turning with its yaw.
        const float reach = ladder.height + kLadderOverhang;
        add_trigger_box(go, {kLadderVolumeWidth, reach, kLadderVolumeDepth},
                        {0.0f, reach / 2, -kLadderVolumeDepth / 2});
        // Receives the ladder's real height, without the overhang added to the trigger.
        go.add_component<LadderVolume>().height = ladder.height;
        built.ladders.emplace_back(&go);
    }
}

void build_points(Scene& scene, const MapData& map, GameObject& root, BuiltMap& built) {
    built.player_start = point_group(scene, "PlayerStart", "PlayerStart", map.player_start, root);
    built.enemy_spawn = point_group(scene, "EnemySpawnPoints", "EnemySpawn", map.enemy_spawn, root);
    built.tdm_player_spawn =
        point_group(scene, "TdmPlayerSpawnPoints", "TdmPlayerSpawn", map.tdm_player_spawn, root);
    built.tdm_friend_spawn =
        point_group(scene, "TdmFriendSpawnPoints", "TdmFriendSpawn", map.tdm_friend_spawn, root);
    built.tdm_enemy_spawn =
        point_group(scene, "TdmEnemySpawnPoints", "TdmEnemySpawn", map.tdm_enemy_spawn, root);
    // The respawn list lives on its own group, so each map carries its own.
    GameObject& respawn_group = root.transform().find("TdmPlayerSpawnPoints")->game_object();
    auto& respawn = respawn_group.add_component<PlayerSpawnPoints>();
    respawn.spawnPoints = built.tdm_player_spawn;
    built.tdm_respawn = respawn;

    GameObject& pickups = scene.create("PickupPoints", &root);
    // Objects are named after their kind, so several pickups can share a name. Tell them apart by
    // their index in built.pickups, which matches map.pickups.
    for (const MapPickup& pickup : map.pickups)
        built.pickups.emplace_back(&position_object(scene, pickup.kind, pickups, pickup.point));
    // A map without a cutscene gets no group, and both cutscene fields of the result keep their
    // initial state, so users of them have to allow for that.
    if (map.cutscene) {
        GameObject& group = scene.create("CutscenePoints", &root);
        built.cutscene_playerpos =
            position_object(scene, "playerpos", group, map.cutscene->playerpos);
        for (size_t i = 0; i < map.cutscene->enemypos.size(); ++i)
            built.cutscene_enemypos.emplace_back(&position_object(
                scene, "enemypos " + std::to_string(i), group, map.cutscene->enemypos[i]));
    }
}

}  // namespace

// The root is created first because all the other parts hang below it. Removing or switching off
// that one object therefore takes the whole map with it.
BuiltMap build_map(Scene& scene, const MapData& map, GameObject& parent) {
    BuiltMap built;
    GameObject& root = scene.create(map.name, &parent);
    built.root = root;
    build_ground_and_walls(scene, map, root);
    GameObject& buildings = scene.create("Buildings", &root);
    for (const MapBox& box : map.boxes)
        solid_box(scene, box, buildings);
    build_sun(scene, map, root);
    build_points(scene, map, root, built);
    build_ladders(scene, map, root, built);
    GameObject& levels = scene.create("MapLevels", &root);
    // The controller sits on its own child of the root, so each built map has a separate one with
    // its own level points.
    auto& controller = levels.add_component<LevelController>();
    controller.levelPoints = map.levelPoints;
    built.levels = controller;
    return built;
}

}  // namespace sp
