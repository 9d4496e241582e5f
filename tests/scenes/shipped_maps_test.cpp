// The five shipped map files: they load, and their layout is playable.
#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/content_paths.h"
#include "content/map_catalog.h"
#include "content/map_loader.h"

namespace sp {
namespace {

// Loads the catalogued maps through load_map and measures the resulting MapData instead of looking
// at the files. The parameterised tests run once per entry of kMapCatalog, on a map loaded afresh
// by the fixture. all_points flattens a map's placements into labelled positions, and the two box
// helpers answer whether a standing body would touch, rest on or pass under a box. The last two
// tests use no fixture: one compares the maps with one another, the other looks at the first
// catalogue entry.
struct Named {
    std::string field;
    glm::vec3 position;
};

// Every point a map places something at, with its field name for messages.
std::vector<Named> all_points(const MapData& map) {
    std::vector<Named> out;
    // The list name and index go into the label, so a failure can point at an entry such as
    // enemy_spawn[2].
    auto add = [&](const char* list, const std::vector<MapPoint>& points) {
        for (size_t i = 0; i < points.size(); ++i)
            out.push_back({std::string(list) + "[" + std::to_string(i) + "]", points[i].position});
    };
    add("player_start", map.player_start);
    add("enemy_spawn", map.enemy_spawn);
    add("tdm_player_spawn", map.tdm_player_spawn);
    add("tdm_friend_spawn", map.tdm_friend_spawn);
    add("tdm_enemy_spawn", map.tdm_enemy_spawn);
    for (size_t i = 0; i < map.pickups.size(); ++i)
        out.push_back({"pickups[" + std::to_string(i) + "]", map.pickups[i].point.position});
    // The cutscene is optional; a map without one simply adds no cutscene points.
    if (map.cutscene) {
        out.push_back({"cutscene.playerpos", map.cutscene->playerpos.position});
        add("cutscene.enemypos", map.cutscene->enemypos);
    }
    return out;
}

// Horizontal distance from p to the box's footprint, found through the box's world matrix
// (independent of the loader's own test).
float footprint_distance(const MapBox& box, glm::vec3 p) {
    // Undoing the box's translation and yaw puts p in the box's own axes, where the footprint is
    // an upright rectangle centred on the origin. Height is dropped afterwards, so callers must
    // judge it separately.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), box.center);
    world = glm::rotate(world, glm::radians(box.yaw), glm::vec3(0, 1, 0));
    const glm::vec3 local = glm::vec3(glm::inverse(world) * glm::vec4(p, 1.0f));
    const glm::vec2 half(box.size.x * 0.5f, box.size.z * 0.5f);
    const glm::vec2 q(local.x, local.z);
    // Negative differences clamp to zero, so a point inside or on the edge gives exactly 0, which
    // callers test with ==. With half extents (2, 1), local point (5, 5) leaves (3, 4) and a
    // distance of 5, while (1, 0.5) gives 0.
    const glm::vec2 outside = glm::max(glm::abs(q) - half, glm::vec2(0.0f));
    return glm::length(outside);
}

// Tells whether a body with its soles at feet shares height with the box. The millimetre taken off
// the top lets a body stand on a box without touching it: with top and feet both at 3.0, 3.0 <
// 2.999 is false. A box whose underside is exactly at head height is clear too.
bool vertical_overlap(const MapBox& box, float feet, float height) {
    const float bottom = box.center.y - box.size.y * 0.5f;
    const float top = box.center.y + box.size.y * 0.5f;
    return feet < top - 1e-3f && feet + height > bottom;
}

class ShippedMap : public ::testing::TestWithParam<MapEntry> {
  protected:
    // GetParam() can be used in this initialiser because gtest sets the parameter before it
    // constructs the fixture.
    MapData map = load_map(map_path(GetParam().file));
};

TEST_P(ShippedMap, LoadsWithItsNameSizeAndLevelTargets) {
    EXPECT_EQ(map.name, GetParam().name);
    EXPECT_GE(map.width, 40.0f);
    EXPECT_LE(map.width, 80.0f);
    EXPECT_GE(map.depth, 40.0f);
    EXPECT_LE(map.depth, 80.0f);
    // Must stop the test on a mismatch, because the loop below indexes up to 59.
    ASSERT_EQ(map.levelPoints.size(), 60u);
    // Integer division raises the target every third level: levels 0 to 2 expect 300, 3 to 5
    // expect 400, and level 59 expects (3 + 19) * 100 = 2200.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(map.levelPoints[i], (3 + i / 3) * 100) << "level " << i;
    EXPECT_GE(map.boxes.size(), 15u) << "a map needs buildings and cover";
}

TEST_P(ShippedMap, LaysCoinsToPickUp) {
    int coins = 0;
    for (const MapPickup& pickup : map.pickups)
        if (pickup.kind == "coins") ++coins;
    EXPECT_GE(coins, 2);
}

TEST_P(ShippedMap, EveryPointIsOnOpenGround) {
    constexpr float kRadius = 0.5f;
    for (const Named& p : all_points(map)) {
        // Maps are centred on the origin, so a 40 m width allows x from -19.5 to 19.5 once the
        // radius is taken off.
        EXPECT_LE(std::abs(p.position.x), map.width * 0.5f - kRadius) << p.field;
        EXPECT_LE(std::abs(p.position.z), map.depth * 0.5f - kRadius) << p.field;
        // Support comes from the ground at height 0 or from a box top within a centimetre of the
        // point and directly beneath it. One such box is enough.
        bool supported = std::abs(p.position.y) < 0.01f;
        for (const MapBox& box : map.boxes) {
            // Boxes outside the 1.8 m body span are skipped, so a rooftop point is not blamed for
            // the roof under it.
            if (vertical_overlap(box, p.position.y, 1.8f)) {
                EXPECT_GE(footprint_distance(box, p.position), kRadius)
                    << p.field << " touches " << box.name;
            }
            const float top = box.center.y + box.size.y * 0.5f;
            supported = supported || (std::abs(top - p.position.y) < 0.01f &&
                                      footprint_distance(box, p.position) == 0.0f);
        }
        EXPECT_TRUE(supported) << p.field << " floats";
    }
}

TEST_P(ShippedMap, EnemySpawnsAreSpreadOutAndAwayFromTheStart) {
    ASSERT_GE(map.enemy_spawn.size(), 4u);
    ASSERT_LE(map.enemy_spawn.size(), 8u);
    ASSERT_GE(map.player_start.size(), 2u);
    for (size_t i = 0; i < map.enemy_spawn.size(); ++i) {
        const glm::vec3 e = map.enemy_spawn[i].position;
        for (const MapPoint& s : map.player_start)
            EXPECT_GE(glm::distance(e, s.position), 20.0f) << "enemy_spawn[" << i << "]";
        // Starting at i + 1 compares a pair once and never a spawn with itself, whose distance of
        // 0 would fail.
        for (size_t j = i + 1; j < map.enemy_spawn.size(); ++j)
            EXPECT_GE(glm::distance(e, map.enemy_spawn[j].position), 8.0f)
                << "enemy_spawn[" << i << "] and [" << j << "]";
    }
}

// Walks a 0.5 m grid from the first player start around every obstacle taller than a step.
TEST_P(ShippedMap, EveryGroundPointCanBeWalkedTo) {
    constexpr float kCell = 0.5f;
    const int nx = static_cast<int>(map.width / kCell);
    const int nz = static_cast<int>(map.depth / kCell);
    // Cell indices count from the map's negative corner: on a 40 m map, cell 0 is centred at -20 +
    // 0.25 = -19.75. cell_of is the inverse and takes that position back to 0.
    auto centre = [&](int i, int j) {
        return glm::vec3(-map.width / 2 + (i + 0.5f) * kCell, 0,
                         -map.depth / 2 + (j + 0.5f) * kCell);
    };
    auto cell_of = [&](glm::vec3 p) {
        return std::pair{static_cast<int>((p.x + map.width / 2) / kCell),
                         static_cast<int>((p.z + map.depth / 2) / kCell)};
    };
    // Tests a walker of 0.4 m radius at the cell's centre. Boxes topping out at 0.35 m or lower
    // are stepped over, and those starting 1.8 m up or higher are walked under.
    auto free = [&](int i, int j) {
        const glm::vec3 c = centre(i, j);
        if (std::abs(c.x) > map.width / 2 - 0.4f || std::abs(c.z) > map.depth / 2 - 0.4f)
            return false;
        for (const MapBox& box : map.boxes)
            if (box.center.y + box.size.y * 0.5f > 0.35f && vertical_overlap(box, 0.0f, 1.8f) &&
                footprint_distance(box, c) < 0.4f)
                return false;
        return true;
    };
    // The start cell is seeded without asking free, so the search always has somewhere to begin.
    std::set<std::pair<int, int>> seen{cell_of(map.player_start[0].position)};
    std::queue<std::pair<int, int>> open;
    open.push(*seen.begin());
    // Breadth-first flood over four neighbours, so the walk never cuts diagonally between two
    // corners. Cells are marked when queued, not when popped, which keeps them from being queued
    // twice.
    while (!open.empty()) {
        auto [i, j] = open.front();
        open.pop();
        for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const std::pair next{i + di, j + dj};
            if (next.first < 0 || next.second < 0 || next.first >= nx || next.second >= nz)
                continue;
            if (seen.count(next) || !free(next.first, next.second)) continue;
            seen.insert(next);
            open.push(next);
        }
    }
    // Raised points are left out because the flood is flat and knows nothing of ladders.
    for (const Named& p : all_points(map))
        if (std::abs(p.position.y) < 0.01f) {
            EXPECT_TRUE(seen.count(cell_of(p.position))) << p.field << " cannot be reached";
        }
}

TEST_P(ShippedMap, LaddersLeanOnAWallAndReachItsRoof) {
    for (const MapLadder& ladder : map.ladders) {
        // A probe half a metre in front of the ladder, at knee height, must be inside the wall.
        const float yaw = glm::radians(ladder.base.yaw);
        // Yaw 0 looks along +z and yaw 90 along +x, so a ladder at yaw 90 is probed half a metre
        // further along x.
        const glm::vec3 ahead =
            ladder.base.position + glm::vec3(0.5f * std::sin(yaw), 0.5f, 0.5f * std::cos(yaw));
        bool reaches = false;
        for (const MapBox& box : map.boxes) {
            const float top = box.center.y + box.size.y * 0.5f;
            // Both conditions must hold for the same box. A ladder 4 m high with its base at 0
            // needs a top between 3.95 and 4.05.
            reaches = reaches || (footprint_distance(box, ahead) == 0.0f &&
                                  std::abs(top - (ladder.base.position.y + ladder.height)) < 0.05f);
        }
        EXPECT_TRUE(reaches) << "ladder at x " << ladder.base.position.x << " z "
                             << ladder.base.position.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, ShippedMap, ::testing::ValuesIn(kMapCatalog),
                         [](const auto& info) {
                             // Cuts the file name at its first dot, since gtest does not accept
                             // dots in test names.
                             return std::string(
                                 info.param.file.substr(0, info.param.file.find('.')));
                         });

TEST(ShippedMaps, EachHasItsOwnLookAndTwoHaveALadder) {
    std::set<std::vector<float>> grounds;
    int with_ladders = 0;
    for (const MapEntry& entry : kMapCatalog) {
        const MapData map = load_map(map_path(entry.file));
        const glm::vec4 g = map.ground_color;
        // insert reports false when an earlier map already has the same red, green and blue; alpha
        // is not compared.
        EXPECT_TRUE(grounds.insert({g.x, g.y, g.z}).second) << entry.name << " ground colour";
        with_ladders += map.ladders.empty() ? 0 : 1;
    }
    EXPECT_GE(with_ladders, 2);
}

TEST(ShippedMaps, WarStreetsHasTheCutscenePoints) {
    const MapData map = load_map(map_path(kMapCatalog[0].file));
    // Has to be an ASSERT, as the next line dereferences the optional.
    ASSERT_TRUE(map.cutscene.has_value());
    EXPECT_EQ(map.cutscene->enemypos.size(), 3u);
}

}  // namespace
}  // namespace sp
