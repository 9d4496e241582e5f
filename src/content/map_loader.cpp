/*
 * Turns the JSON text of a map into a checked MapData, or throws a ContentError at the first
 * problem found. parse_map reads in a fixed order because later parts lean on earlier ones:
 * read_frame gives the size and the palette, the boxes need both, and the points are tested
 * against the walls and the finished list of boxes. Small readers such as positive and read_point
 * check a value where they read it, so a message names the field at fault. load_map adds the
 * reading of the file from disk.
 */
#include "content/map_loader.h"

#include <algorithm>
#include <array>

#include "content/content_paths.h"
#include "content/json_field.h"
#include "content/map_geometry.h"

namespace sp {

namespace {

using Palette = std::vector<glm::vec4>;

// Bounds of every number and list, so a typo cannot make a map the game cannot build: the
// navigation mesh of a map grows with the square of its size.
constexpr float kMaxMapSize = 1000.0f;  // metres across
constexpr float kMaxWallHeight = 100.0f;
constexpr float kMaxWallThickness = 50.0f;
constexpr float kMaxHeight = 1000.0f;  // any y, above or below the ground
constexpr float kMaxYaw = 360.0f;      // degrees either way
constexpr float kMaxLadder = 100.0f;
constexpr float kMaxIntensity = 10.0f;
constexpr int kMaxLevelPoints = 100000;  // a thousand kills
constexpr size_t kMaxBoxes = 4096;
constexpr size_t kMaxPoints = 64;  // per list of points
constexpr size_t kMaxPickups = 256;
constexpr size_t kMaxLadders = 64;
constexpr size_t kMaxPalette = 256;
constexpr size_t kMaxLevels = 1000;

// Accepts values above 0 up to and including `max`; with a max of 100, 0 fails and 100 passes.
float positive(const JsonField& f, float max) {
    const float v = f.number();
    if (v <= 0.0f) f.fail("must be positive");
    if (v > max) f.fail("must be at most " + JsonField::number_text(max));
    return v;
}

glm::vec3 positive_size(const JsonField& f) {
    const glm::vec3 v = f.vec3();
    if (v.x <= 0.0f || v.y <= 0.0f || v.z <= 0.0f) f.fail("must be positive");
    if (std::max({v.x, v.y, v.z}) > kMaxMapSize)
        f.fail("must be at most " + JsonField::number_text(kMaxMapSize) + " on each side");
    return v;
}

float yaw_of(const JsonField& f) {
    auto yaw = f.find("yaw");
    return yaw ? yaw->number_within(-kMaxYaw, kMaxYaw) : 0.0f;
}

// A position whose height is bounded; x and z are checked against the walls by the caller.
glm::vec3 position_of(const JsonField& f) {
    const glm::vec3 p = f.vec3();
    // Element 1 is y. Checking it through its own field makes the error point at the height, not
    // at the whole position.
    f[1].number_within(-kMaxHeight, kMaxHeight);
    return p;
}

// A colour is [r, g, b(, a)] or an index into the map's palette.
glm::vec4 read_color(const JsonField& f, const Palette& palette) {
    if (!f.is_number()) return f.color();
    const int index = f.integer();
    // Negative values are refused here, before the cast to size_t below would turn -1 into a huge
    // index. A palette of 3 colours accepts 0 to 2, and a map without a palette accepts no index
    // at all.
    if (index < 0 || index >= static_cast<int>(palette.size()))
        f.fail("palette index " + std::to_string(index) + " out of range (" +
               std::to_string(palette.size()) + " colours)");
    return palette[static_cast<size_t>(index)];
}

MapBox read_box(const JsonField& f, size_t index, const Palette& palette) {
    MapBox box;
    box.name = f.string_or("name", "Box " + std::to_string(index));
    box.center = position_of(f.at("center"));
    box.size = positive_size(f.at("size"));
    box.yaw = yaw_of(f);
    box.color = read_color(f.at("color"), palette);
    box.tag = f.string_or("tag", "");
    return box;
}

// Needs the boxes to be loaded, as it tests the point against them. The walls keep a body radius
// of margin: on a map 40 wide, x may reach 19.5. Then the standing column must be clear of the
// boxes and the feet must rest on something.
void check_standing(const JsonField& position, const MapData& map, glm::vec3 p) {
    if (!inside_walls(map, p, kBodyRadius))
        position.fail("outside the walls (x within +-" + JsonField::number_text(map.width * 0.5f) +
                      ", z within +-" + JsonField::number_text(map.depth * 0.5f) + ")");
    // This is stricter than on_surface from below. With a box top at y = 1, feet at 1.04 pass both
    // tests, but feet at 0.96 are within on_surface's tolerance and still fail here, as the column
    // reaches into the box.
    if (auto box = blocking_box(map, p))
        position.fail("inside boxes[" + std::to_string(*box) + "] (" + map.boxes[*box].name + ")");
    if (!on_surface(map, p)) position.fail("not on the ground or on a box top");
}

MapPoint read_point(const JsonField& f, const MapData& map) {
    const JsonField position = f.at("position");
    MapPoint point{position_of(position), yaw_of(f)};
    check_standing(position, map, point.position);
    return point;
}

std::vector<MapPoint> read_points(const JsonField& list, const MapData& map) {
    // The length is checked before any point is read, so an oversized list stops at once. A list
    // that passes holds 1 to 64 points.
    if (list.size_at_most(kMaxPoints) == 0) list.fail("must not be empty");
    std::vector<MapPoint> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(read_point(list[i], map));
    return out;
}

void read_spawns(const JsonField& points, MapData& map) {
    map.player_start = read_points(points.at("player_start"), map);
    const JsonField enemy = points.at("enemy_spawn");
    map.enemy_spawn = read_points(enemy, map);
    // read_points has already allowed up to 64 points; this narrower range holds for enemy_spawn
    // and not for the tdm lists.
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
    for (size_t i = 0; i < list.size_at_most(kMaxPickups); ++i) {
        const JsonField f = list[i];
        const JsonField kind = f.at("kind");
        MapPickup pickup{kind.string(), read_point(f, map)};
        bool known = false;
        for (std::string_view k : kKinds)
            known = known || pickup.kind == k;
        // A new kind has to be added both to kKinds and to this message.
        if (!known)
            kind.fail("must be \"health\", \"grenade\", \"ammo\" or \"coins\", not \"" +
                      pickup.kind + "\"");
        map.pickups.push_back(std::move(pickup));
    }
}

void read_ladders(const JsonField& list, MapData& map) {
    for (size_t i = 0; i < list.size_at_most(kMaxLadders); ++i) {
        const JsonField f = list[i];
        const JsonField position = f.at("position");
        MapLadder ladder{{position_of(position), yaw_of(f)}, positive(f.at("height"), kMaxLadder)};
        // A ladder base is held just to the walls, without a margin. It skips check_standing, so
        // it may stand against a box or off the ground.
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

// Entries are kept in file order as points, not kills: 300 is stored as 300, while 250 fails for
// not being a multiple of 100. Extra entries past kLevelCount are read and checked too.
void read_level_points(const JsonField& list, MapData& map) {
    if (list.size_at_most(kMaxLevels) < kLevelCount)
        list.fail("has " + std::to_string(list.size()) + " entries, needs at least " +
                  std::to_string(kLevelCount));
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonField f = list[i];
        if (!f.is_number()) f.fail("must be a whole number");
        const int points = f.integer();
        if (points <= 0 || points % 100 != 0)
            f.fail(std::to_string(points) + " is not a positive multiple of 100");
        if (points > kMaxLevelPoints)
            f.fail(std::to_string(points) + " is more than " + std::to_string(kMaxLevelPoints));
        map.levelPoints.push_back(points);
    }
}

void read_frame(const JsonField& root, MapData& map, Palette& palette) {
    const JsonField name = root.at("name");
    map.name = name.string();
    if (map.name.empty()) name.fail("must not be empty");
    const JsonField size = root.at("size");
    if (size.size() != 2) size.fail("must be [width, depth]");
    map.width = positive(size[0], kMaxMapSize);
    map.depth = positive(size[1], kMaxMapSize);
    const JsonField wall = root.at("wall");
    map.wall_height = positive(wall.at("height"), kMaxWallHeight);
    map.wall_thickness = positive(wall.at("thickness"), kMaxWallThickness);
    // The wall and ground colours are read with color() and not read_color, so they do not look
    // into the palette, which is filled further down.
    map.wall_color = wall.at("color").color();
    map.ground_color = root.at("ground_color").color();
    if (auto list = root.find("palette"))
        for (size_t i = 0; i < list->size_at_most(kMaxPalette); ++i)
            palette.push_back((*list)[i].color());
    const JsonField light = root.at("light");
    map.light.color = light.at("color").color();
    const JsonField intensity = light.at("intensity");
    map.light.intensity = intensity.number();
    if (map.light.intensity < 0.0f) intensity.fail("must not be negative");
    if (map.light.intensity > kMaxIntensity)
        intensity.fail("must be at most " + JsonField::number_text(kMaxIntensity));
    // Without a pitch the light keeps the default of MapData, whereas a missing yaw is set to 0.
    if (auto pitch = light.find("pitch")) map.light.pitch = pitch->number_within(-90.0f, 90.0f);
    map.light.yaw = yaw_of(light);
}

}  // namespace

MapData parse_map(std::string_view text, const std::string& file) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
    // reported as a ContentError like the other problems.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw ContentError(file, "", "not valid JSON");
    MapData map;
    map.file = file;
    Palette palette;
    KeyLog keys;
    const JsonField root(doc, file, {}, &keys);
    read_frame(root, map, palette);
    const JsonField boxes = root.at("boxes");
    for (size_t i = 0; i < boxes.size_at_most(kMaxBoxes); ++i) {
        map.boxes.push_back(read_box(boxes[i], i, palette));
        // Tests just the centre, with no margin, so a box may reach past the walls.
        if (!inside_walls(map, map.boxes.back().center))
            boxes[i].at("center").fail("outside the walls");
    }
    read_spawns(root.at("points"), map);
    if (auto pickups = root.find("pickups")) read_pickups(*pickups, map);
    if (auto ladders = root.find("ladders")) read_ladders(*ladders, map);
    if (auto cutscene = root.find("cutscene")) read_cutscene(*cutscene, map);
    read_level_points(root.at("levelPoints"), map);
    // Comes last, when the lookups of the required and the optional sections have all been made.
    root.reject_unknown_keys();
    return map;
}

MapData load_map(const std::filesystem::path& path) {
    const std::string file = path.string();
    const std::optional<std::string> text = read_text_file(path);
    if (!text) throw ContentError(file, "", "cannot be read");
    return parse_map(*text, file);
}

}  // namespace sp
