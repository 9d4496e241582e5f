#include "content/map_loader.h"

#include <array>
#include <fstream>
#include <sstream>

#include "content/json_field.h"
#include "content/map_geometry.h"

namespace sp {

namespace {

using Palette = std::vector<glm::vec4>;

float positive(const JsonField& f) {
    const float v = f.number();
    if (v <= 0.0f) f.fail("must be positive");
    return v;
}

glm::vec3 positive_size(const JsonField& f) {
    const glm::vec3 v = f.vec3();
    if (v.x <= 0.0f || v.y <= 0.0f || v.z <= 0.0f) f.fail("must be positive");
    return v;
}

// A colour is [r, g, b(, a)] or an index into the map's palette.
glm::vec4 read_color(const JsonField& f, const Palette& palette) {
    if (!f.is_number()) return f.color();
    const int index = f.integer();
    if (index < 0 || index >= static_cast<int>(palette.size()))
        f.fail("palette index " + std::to_string(index) + " out of range (" +
               std::to_string(palette.size()) + " colours)");
    return palette[static_cast<size_t>(index)];
}

MapBox read_box(const JsonField& f, size_t index, const Palette& palette) {
    MapBox box;
    box.name = f.string_or("name", "Box " + std::to_string(index));
    box.center = f.at("center").vec3();
    box.size = positive_size(f.at("size"));
    box.yaw = f.number_or("yaw", 0.0f);
    box.color = read_color(f.at("color"), palette);
    box.tag = f.string_or("tag", "");
    return box;
}

void check_standing(const JsonField& position, const MapData& map, glm::vec3 p) {
    if (!inside_walls(map, p, kBodyRadius))
        position.fail("outside the walls (x within +-" + JsonField::number_text(map.width * 0.5f) +
                      ", z within +-" + JsonField::number_text(map.depth * 0.5f) + ")");
    if (auto box = blocking_box(map, p))
        position.fail("inside boxes[" + std::to_string(*box) + "] (" + map.boxes[*box].name + ")");
    if (!on_surface(map, p)) position.fail("not on the ground or on a box top");
}

MapPoint read_point(const JsonField& f, const MapData& map) {
    const JsonField position = f.at("position");
    MapPoint point{position.vec3(), f.number_or("yaw", 0.0f)};
    check_standing(position, map, point.position);
    return point;
}

std::vector<MapPoint> read_points(const JsonField& list, const MapData& map) {
    if (list.size() == 0) list.fail("must not be empty");
    std::vector<MapPoint> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(read_point(list[i], map));
    return out;
}

void read_spawns(const JsonField& points, MapData& map) {
    map.player_start = read_points(points.at("player_start"), map);
    const JsonField enemy = points.at("enemy_spawn");
    map.enemy_spawn = read_points(enemy, map);
    if (map.enemy_spawn.size() < kMinEnemySpawns || map.enemy_spawn.size() > kMaxEnemySpawns)
        enemy.fail("has " + std::to_string(map.enemy_spawn.size()) + " points, needs " +
                   std::to_string(kMinEnemySpawns) + " to " + std::to_string(kMaxEnemySpawns));
    map.tdm_player_spawn = read_points(points.at("tdm_player_spawn"), map);
    map.tdm_friend_spawn = read_points(points.at("tdm_friend_spawn"), map);
    map.tdm_enemy_spawn = read_points(points.at("tdm_enemy_spawn"), map);
}

void read_pickups(const JsonField& list, MapData& map) {
    static constexpr std::array<std::string_view, 4> kKinds = {"health", "grenade", "ammo",
                                                               "coins"};
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonField f = list[i];
        const JsonField kind = f.at("kind");
        MapPickup pickup{kind.string(), read_point(f, map)};
        bool known = false;
        for (std::string_view k : kKinds)
            known = known || pickup.kind == k;
        if (!known)
            kind.fail("must be \"health\", \"grenade\", \"ammo\" or \"coins\", not \"" +
                      pickup.kind + "\"");
        map.pickups.push_back(std::move(pickup));
    }
}

void read_ladders(const JsonField& list, MapData& map) {
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonField f = list[i];
        const JsonField position = f.at("position");
        MapLadder ladder{{position.vec3(), f.number_or("yaw", 0.0f)}, positive(f.at("height"))};
        if (!inside_walls(map, ladder.base.position)) position.fail("outside the walls");
        map.ladders.push_back(ladder);
    }
}

void read_cutscene(const JsonField& f, MapData& map) {
    MapCutscene cutscene;
    cutscene.playerpos = read_point(f.at("playerpos"), map);
    const JsonField enemies = f.at("enemypos");
    cutscene.enemypos = read_points(enemies, map);
    if (cutscene.enemypos.size() < 3) enemies.fail("needs at least 3 points");
    map.cutscene = std::move(cutscene);
}

void read_level_points(const JsonField& list, MapData& map) {
    if (list.size() < kLevelCount)
        list.fail("has " + std::to_string(list.size()) + " entries, needs at least " +
                  std::to_string(kLevelCount));
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonField f = list[i];
        if (!f.is_number()) f.fail("must be a whole number");
        const int points = f.integer();
        if (points <= 0 || points % 100 != 0)
            f.fail(std::to_string(points) + " is not a positive multiple of 100");
        map.levelPoints.push_back(points);
    }
}

void read_frame(const JsonField& root, MapData& map, Palette& palette) {
    const JsonField name = root.at("name");
    map.name = name.string();
    if (map.name.empty()) name.fail("must not be empty");
    const JsonField size = root.at("size");
    if (size.size() != 2) size.fail("must be [width, depth]");
    map.width = positive(size[0]);
    map.depth = positive(size[1]);
    const JsonField wall = root.at("wall");
    map.wall_height = positive(wall.at("height"));
    map.wall_thickness = positive(wall.at("thickness"));
    map.wall_color = wall.at("color").color();
    map.ground_color = root.at("ground_color").color();
    if (auto list = root.find("palette"))
        for (size_t i = 0; i < list->size(); ++i)
            palette.push_back((*list)[i].color());
    const JsonField light = root.at("light");
    map.light.color = light.at("color").color();
    map.light.intensity = light.at("intensity").number();
    if (map.light.intensity < 0.0f) light.at("intensity").fail("must not be negative");
    map.light.pitch = light.number_or("pitch", map.light.pitch);
    map.light.yaw = light.number_or("yaw", map.light.yaw);
}

}  // namespace

MapData parse_map(std::string_view text, const std::string& file) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw ContentError(file, "", "not valid JSON");
    MapData map;
    map.file = file;
    Palette palette;
    KeyLog keys;
    const JsonField root(doc, file, {}, &keys);
    read_frame(root, map, palette);
    const JsonField boxes = root.at("boxes");
    for (size_t i = 0; i < boxes.size(); ++i) {
        map.boxes.push_back(read_box(boxes[i], i, palette));
        if (!inside_walls(map, map.boxes.back().center))
            boxes[i].at("center").fail("outside the walls");
    }
    read_spawns(root.at("points"), map);
    if (auto pickups = root.find("pickups")) read_pickups(*pickups, map);
    if (auto ladders = root.find("ladders")) read_ladders(*ladders, map);
    if (auto cutscene = root.find("cutscene")) read_cutscene(*cutscene, map);
    read_level_points(root.at("levelPoints"), map);
    root.reject_unknown_keys();
    return map;
}

MapData load_map(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(file, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse_map(text.str(), file);
}

}  // namespace sp
