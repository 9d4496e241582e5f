/*
 * Checks that the map loader reads a good document in full and refuses a bad one with a message
 * naming the file and the exact field. Nearly every test starts from the fixture's valid map,
 * edits it through a JSON pointer and compares the error text. The table of broken fields drives
 * one parameterised test, while unknown keys, text that is no JSON object and files on disk have
 * tests of their own. Messages in the table are compared whole, so rewording one in the loader
 * means changing its row here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/map_loader.h"
#include "scenes/map_fixture.h"

namespace sp {
namespace {

using nlohmann::json;
// Handed to parse_map beside the text. It comes back in map.file and begins each message that
// parse_map's errors are compared with.
const std::string kFile = "data/maps/test_yard.json";

// Turns the outcome into a string, so a document that wrongly loads shows up as "(no error)" in
// the comparison. Only ContentError is caught; another exception type escapes and fails the test.
std::string error_of(const json& doc) {
    try {
        parse_map(doc.dump(), kFile);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(MapLoader, ReadsEveryFieldOfAValidMap) {
    const MapData map = parse_map(test::valid_map_json().dump(), kFile);
    EXPECT_EQ(map.name, "Test Yard");
    EXPECT_EQ(map.file, kFile);
    EXPECT_FLOAT_EQ(map.width, 40.0f);
    EXPECT_FLOAT_EQ(map.wall_height, 5.0f);
    // An assertion, not an expectation, because the lines below index into the list and must not
    // run on a shorter one.
    ASSERT_EQ(map.boxes.size(), 4u);
    // Palette indices resolve to the palette colour; explicit colours keep alpha 1.
    EXPECT_EQ(map.boxes[1].color, glm::vec4(0.2f, 0.6f, 0.2f, 1.0f));
    EXPECT_EQ(map.boxes[2].color, glm::vec4(0.5f, 0.4f, 0.2f, 1.0f));
    EXPECT_FLOAT_EQ(map.boxes[1].yaw, 30.0f);
    // Only the crate carries a tag in the fixture; a box without one reads as an empty string, not
    // as an error.
    EXPECT_EQ(map.boxes[2].tag, "Crate");
    EXPECT_EQ(map.boxes[0].tag, "");
    EXPECT_EQ(map.player_start.size(), 2u);
    EXPECT_EQ(map.enemy_spawn.size(), 4u);
    ASSERT_EQ(map.pickups.size(), 2u);
    EXPECT_EQ(map.pickups[1].kind, "ammo");
    ASSERT_EQ(map.ladders.size(), 1u);
    EXPECT_FLOAT_EQ(map.ladders[0].height, 4.0f);
    ASSERT_TRUE(map.cutscene.has_value());
    EXPECT_FLOAT_EQ(map.cutscene->playerpos.yaw, 90.0f);
    ASSERT_EQ(map.levelPoints.size(), 60u);
    // The last of the sixty: 59 / 3 is 19 in whole numbers, and (3 + 19) * 100 is 2200.
    EXPECT_EQ(map.levelPoints[59], 2200);
}

TEST(MapLoader, OptionalPartsMayBeLeftOut) {
    json doc = test::valid_map_json();
    for (const char* key : {"palette", "pickups", "ladders", "cutscene"})
        doc.erase(key);
    // The fixture's boxes pick colours by palette index, which means nothing once the palette is
    // erased. One box with an explicit colour replaces them, and it also leaves out name, yaw and
    // tag.
    doc["boxes"] = json{{{"center", {0, 2, 0}}, {"size", {6, 4, 6}}, {"color", {1, 0, 0}}}};
    const MapData map = parse_map(doc.dump(), kFile);
    EXPECT_TRUE(map.pickups.empty());
    EXPECT_FALSE(map.cutscene.has_value());
    // A box without a name is called after its index in the list.
    EXPECT_EQ(map.boxes[0].name, "Box 0");
    EXPECT_FLOAT_EQ(map.boxes[0].yaw, 0.0f);
}

TEST(MapLoader, APointMayStandOnABoxTop) {
    json doc = test::valid_map_json();
    // Block is 4 m high around y = 2, so its top is at 2 + 4 / 2 = 4, and x = z = 1 lies well
    // within its 3 m half width. The same point at y = 0 would be inside the box.
    doc["points"]["tdm_enemy_spawn"][0]["position"] = {1, 4, 1};  // on "Block" (top y = 4)
    EXPECT_NO_THROW(parse_map(doc.dump(), kFile));
}

// One row of the table: a single edit to the valid map and the error it must cause. The edit is
// addressed with slashes, as in /boxes/3/size/1, while the message writes the same place as
// boxes[3].size.
struct Broken {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores.
    const char* label;
    const char* pointer;  // the field to change
    json value;           // null: remove the field
    // The message without the file name and colon, which the test puts in front.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const Broken& row, std::ostream* os) {
    *os << row.label;
}

class BrokenMapFile : public ::testing::TestWithParam<Broken> {};

// Since null stands for removal, a row cannot put a literal null in a field.
TEST_P(BrokenMapFile, NamesTheFileAndTheField) {
    const Broken& row = GetParam();
    json doc = test::valid_map_json();
    const json::json_pointer where(row.pointer);
    // Removal goes through the parent: /boxes/1/color erases "color" from /boxes/1. The last part
    // is passed as a string key, so the parent must be an object; an array element cannot be
    // removed this way.
    if (row.value.is_null())
        doc[where.parent_pointer()].erase(where.back());
    else
        doc[where] = row.value;
    EXPECT_EQ(error_of(doc), kFile + ": " + row.expected);
}

// Rebuilds the fixture's run of targets at a chosen length, with one entry swapped if asked.
// levels(60, 7, 250) puts 250 where 500 would stand; the default index of -1 matches no entry and
// leaves the list whole.
json levels(int count, int bad_index = -1, json bad = nullptr) {
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(i == bad_index ? bad : json((3 + i / 3) * 100));
    return list;
}

// Points 4 m apart along z = 17, starting at x = -16. Nine of them end at x = 16, still inside the
// walls, so only their number is wrong. The list of 65 runs out to x = 240, so the row that uses
// it also requires the count to be refused before the positions are looked at.
json points(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"position", {-16 + 4 * i, 0, 17}}});
    return list;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fields, BrokenMapFile, ::testing::Values(
    Broken{"MissingName", "/name", nullptr, "name: missing"},
    Broken{"EmptyName", "/name", "", "name: must not be empty"},
    Broken{"SizeNotArray", "/size", "big", "size: must be an array, not a string"},
    Broken{"SizeOneNumber", "/size", {40}, "size: must be [width, depth]"},
    Broken{"NegativeWidth", "/size/0", -40, "size[0]: must be positive"},
    Broken{"WallHeightZero", "/wall/height", 0, "wall.height: must be positive"},
    Broken{"MissingWall", "/wall", nullptr, "wall: missing"},
    Broken{"ColourOutOfRange", "/ground_color/1", 1.5, "ground_color[1]: must be within 0..1"},
    Broken{"ColourTooShort", "/ground_color", {0.1, 0.2}, "ground_color: must be [r, g, b] or [r, g, b, a]"},
    Broken{"NegativeLight", "/light/intensity", -1, "light.intensity: must not be negative"},
    Broken{"BoxesNotArray", "/boxes", json::object(), "boxes: must be an array, not an object"},
    Broken{"NegativeBoxSize", "/boxes/3/size/1", -2, "boxes[3].size: must be positive"},
    Broken{"ZeroBoxSize", "/boxes/0/size/2", 0, "boxes[0].size: must be positive"},
    Broken{"BoxCentreNotNumber", "/boxes/0/center/1", "up", "boxes[0].center[1]: must be a number, not a string"},
    Broken{"BoxCentreTooShort", "/boxes/2/center", {1, 2}, "boxes[2].center: must be an array of 3 numbers"},
    Broken{"MissingBoxColour", "/boxes/1/color", nullptr, "boxes[1].color: missing"},
    Broken{"PaletteIndexOutOfRange", "/boxes/1/color", 9, "boxes[1].color: palette index 9 out of range (2 colours)"},
    Broken{"YawNotNumber", "/boxes/1/yaw", "north", "boxes[1].yaw: must be a number, not a string"},
    Broken{"TagNotString", "/boxes/2/tag", 3, "boxes[2].tag: must be a string, not a number"},
    Broken{"BoxOutsideWalls", "/boxes/2/center/0", 30, "boxes[2].center: outside the walls"},
    Broken{"PointOutsideWalls", "/points/enemy_spawn/2/position/0", 25, "points.enemy_spawn[2].position: outside the walls (x within +-20, z within +-20)"},
    Broken{"PointAgainstWall", "/points/enemy_spawn/2/position/2", 19.8, "points.enemy_spawn[2].position: outside the walls (x within +-20, z within +-20)"},
    Broken{"PointInsideBox", "/points/player_start/0/position", {0.5, 0, -3.2}, "points.player_start[0].position: inside boxes[0] (Block)"},
    Broken{"PointInsideRotatedBox", "/points/tdm_player_spawn/0/position", {12.8, 0, 10.8}, "points.tdm_player_spawn[0].position: inside boxes[1] (Shed)"},
    Broken{"PointInTheAir", "/points/tdm_friend_spawn/0/position/1", 3, "points.tdm_friend_spawn[0].position: not on the ground or on a box top"},
    Broken{"PointWithoutPosition", "/points/player_start/1/position", nullptr, "points.player_start[1].position: missing"},
    Broken{"MissingPointList", "/points/tdm_friend_spawn", nullptr, "points.tdm_friend_spawn: missing"},
    Broken{"EmptyPointList", "/points/player_start", json::array(), "points.player_start: must not be empty"},
    Broken{"TooFewEnemySpawns", "/points/enemy_spawn", points(3), "points.enemy_spawn: has 3 points, needs 4 to 8"},
    Broken{"TooManyEnemySpawns", "/points/enemy_spawn", points(9), "points.enemy_spawn: has 9 points, needs 4 to 8"},
    Broken{"UnknownPickup", "/pickups/0/kind", "medals", "pickups[0].kind: must be \"health\", \"grenade\", \"ammo\" or \"coins\", not \"medals\""},
    Broken{"PickupInsideBox", "/pickups/1/position", {-10, 0, 10}, "pickups[1].position: inside boxes[2] (Crate)"},
    Broken{"NegativeLadder", "/ladders/0/height", -4, "ladders[0].height: must be positive"},
    Broken{"TooFewCutsceneEnemies", "/cutscene/enemypos", json::array({{{"position", {5, 0, 5}}}, {{"position", {7, 0, 5}}}}), "cutscene.enemypos: needs at least 3 points"},
    Broken{"MissingLevelPoints", "/levelPoints", nullptr, "levelPoints: missing"},
    Broken{"FiftyNineLevels", "/levelPoints", levels(59), "levelPoints: has 59 entries, needs at least 60"},
    Broken{"NotAMultipleOf100", "/levelPoints", levels(60, 7, 250), "levelPoints[7]: 250 is not a positive multiple of 100"},
    Broken{"ZeroTarget", "/levelPoints", levels(60, 0, 0), "levelPoints[0]: 0 is not a positive multiple of 100"},
    Broken{"NegativeTarget", "/levelPoints", levels(60, 59, -300), "levelPoints[59]: -300 is not a positive multiple of 100"},
    Broken{"TargetAsText", "/levelPoints", levels(60, 2, "300"), "levelPoints[2]: must be a whole number"},
    Broken{"FractionalTarget", "/levelPoints", levels(60, 4, 350.5), "levelPoints[4]: must be a whole number"},
    Broken{"HugeTarget", "/levelPoints", levels(60, 3, 1000000000), "levelPoints[3]: 1000000000 is more than 100000"},
    Broken{"TooManyLevels", "/levelPoints", levels(1001), "levelPoints: has 1001 entries, at most 1000 are allowed"},
    // The navigation mesh grows with the square of the size: 5e8 m crashed it.
    Broken{"HugeWidth", "/size/0", 5e8, "size[0]: must be at most 1000"},
    Broken{"KilometreAndABit", "/size/1", 1000.5, "size[1]: must be at most 1000"},
    Broken{"TallWall", "/wall/height", 1e6, "wall.height: must be at most 100"},
    Broken{"HugeBox", "/boxes/1/size/0", 5000, "boxes[1].size: must be at most 1000 on each side"},
    Broken{"BoxFarUp", "/boxes/1/center/1", 1e7, "boxes[1].center[1]: must be within -1000..1000"},
    Broken{"SpinningYaw", "/boxes/0/yaw", 1e9, "boxes[0].yaw: must be within -360..360"},
    Broken{"BrightLight", "/light/intensity", 1e4, "light.intensity: must be at most 10"},
    Broken{"LightBelowGround", "/light/pitch", 120, "light.pitch: must be within -90..90"},
    Broken{"TooManySpawns", "/points/player_start", points(65), "points.player_start: has 65 entries, at most 64 are allowed"}
), [](const auto& info) { return std::string(info.param.label); });
// clang-format on

TEST(MapLoader, UnknownKeysAreRefusedWhereTheyStand) {
    // Each pointer names a key that does not exist at that level. The correct fields all stay in
    // place, so the only thing to complain of is the extra key.
    const struct {
        const char* pointer;
        const char* expected;
    } cases[] = {
        {"/ladderz", "ladderz: unknown key (expected one of boxes, cutscene,"},
        {"/boxes/2/colour",
         "boxes[2].colour: unknown key (expected one of center, color, name, size, tag, yaw)"},
        {"/light/pich", "light.pich: unknown key"},
        {"/points/enemy_spawn/1/yaww", "points.enemy_spawn[1].yaww: unknown key"},
        {"/cutscene/playerpos/turn", "cutscene.playerpos.turn: unknown key"},
        {"/pickups/0/amount", "pickups[0].amount: unknown key"},
    };
    for (const auto& c : cases) {
        json doc = test::valid_map_json();
        // Assigning through a pointer whose last key is absent adds that key. The value hardly
        // matters, as the name alone has to be refused.
        doc[json::json_pointer(c.pointer)] = 1;
        const std::string error = error_of(doc);
        // rfind with position 0 can match only at the start, so this is a prefix test. It lets a
        // case give just the beginning of a long list of accepted keys.
        EXPECT_EQ(error.rfind(kFile + ": " + c.expected, 0), 0u) << error;
    }
}

// Covers text cut off in the middle, empty text, and valid JSON whose top level is an array. The
// first two must give the same short message, with no parser detail after it.
TEST(MapLoader, TextThatIsNotJsonOrNotAnObject) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
             {"{\"name\": ", "not valid JSON"},
             {"", "not valid JSON"},
             {"[1, 2]", "must be an object, not an array"}}) {
        try {
            parse_map(text, kFile);
            // ADD_FAILURE records the failure and goes on, so the remaining texts are still tried;
            // FAIL would leave the test here.
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), kFile + ": " + expected);
        }
    }
}

TEST(MapLoader, LoadNamesTheFileItRead) {
    // Unlike the tests above, this one goes through load_map and needs a real file.
    test::TempDir dir;
    json doc = test::valid_map_json();
    // Only the middle number is bad, yet the message names the size as a whole and not size[1].
    doc["boxes"][3]["size"] = {1, -1, 1};
    const auto path = dir.write("maps/sand_trap.json", doc.dump(2));
    try {
        load_map(path);
        FAIL() << "a negative size loaded";
    } catch (const ContentError& e) {
        // The prefix is now the full path given to load_map, in place of the made-up name used
        // with parse_map.
        EXPECT_EQ(std::string(e.what()), path.string() + ": boxes[3].size: must be positive");
    }
    // Two things are checked at once: the inner handler looks at the message, and the outer macro
    // at the exception's type.
    EXPECT_THROW(
        {
            try {
                load_map(dir.path() / "maps" / "missing.json");
            } catch (const ContentError& e) {
                // Searched for as a part, since the folder in front of the file name differs from
                // run to run.
                EXPECT_NE(std::string(e.what()).find("missing.json: cannot be read"),
                          std::string::npos);
                // Without the rethrow the exception would end in the inner handler, and
                // EXPECT_THROW would report that nothing was thrown.
                throw;
            }
        },
        ContentError);
}

}  // namespace
}  // namespace sp
