/*
 * Pins two pairs of numberings: maps as current (1 to 5) and saved (0 to 4), and game modes in
 * play and as saved. Valid rows are converted in both directions and must leave the log empty.
 * Numbers out of range fall back to the first map or to Campaign, and each such conversion logs a
 * line that the tests count.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/engine_fixture.h"
#include "store/map_table.h"
#include "store/mode_numbers.h"

namespace sp {
namespace {

class MapTableTest : public test::EngineTest {};

TEST_F(MapTableTest, EachMapHasOneSceneUnderBothNumberings) {
    struct Row {
        int current;
        int saved;
        const char* scene;
        const char* display;
    };
    // A saved number is the current one less 1: current map 4 is saved as 3, and both lead to "new
    // map1".
    const Row rows[] = {
        {1, 0, "MapOne", "War Streets"}, {2, 1, "MapOne_1", "Terror Slums"},
        {3, 2, "MapOne_2", "Sand Trap"}, {4, 3, "new map1", "Egyption"},
        {5, 4, "new map2", "Dust Map"},
    };
    for (const Row& r : rows) {
        EXPECT_TRUE(is_valid_map(r.current));
        EXPECT_EQ(map_scene_name(r.current), r.scene) << r.current;
        EXPECT_EQ(saved_map_scene_name(r.saved), r.scene) << r.saved;
        EXPECT_EQ(map_display_name(r.current), r.display) << r.current;
        EXPECT_EQ(saved_map_from_current(r.current), r.saved);
        EXPECT_EQ(current_map_from_saved(r.saved), r.current);
    }
    EXPECT_TRUE(engine.log().lines().empty()) << "valid input logs nothing";
}

TEST_F(MapTableTest, OutOfRangeMapsGiveSafeValuesAndLog) {
    // 0 is the level selection's currentMap before any choice.
    for (int bad : {0, 6, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(bad);
        // Clearing for each value keeps the count below to this value's calls.
        engine.log().clear();
        EXPECT_FALSE(is_valid_map(bad));
        EXPECT_EQ(map_scene_name(bad), "MapOne");
        EXPECT_EQ(map_display_name(bad), "");
        // The range has to be checked before the subtraction, since INT_MIN - 1 overflows.
        EXPECT_EQ(saved_map_from_current(bad), 0);
        // The two name lookups and the conversion log one line each; is_valid_map only answers and
        // stays silent.
        EXPECT_EQ(engine.log().count(concat("map ", bad, " is outside 1..5")), 3);
    }
    // 5 is a good current map but no saved one, so the two numberings need separate range checks.
    for (int bad : {5, -1, INT_MIN}) {
        SCOPED_TRACE(bad);
        engine.log().clear();
        EXPECT_EQ(saved_map_scene_name(bad), "MapOne");
        EXPECT_EQ(current_map_from_saved(bad), 1);
        EXPECT_EQ(engine.log().count(concat("map ", bad, " is outside 0..4")), 2);
    }
}

class ModeNumbersTest : public test::EngineTest {};

TEST_F(ModeNumbersTest, SavedModeSwapsMinigunAndTeamDeathmatch) {
    struct Row {
        GameMode mode;
        int game_number;
        int saved;
        const char* name;
    };
    // Campaign is 0 in both numberings, while the other two trade places: MinigunFuryMode is 1 in
    // play and 2 when saved, TDM the reverse. Reading a saved number with game_mode_from_int would
    // therefore swap them without logging anything.
    const Row rows[] = {
        {GameMode::Campaign, 0, 0, "Campaign"},
        {GameMode::MinigunFuryMode, 1, 2, "MinigunFuryMode"},
        {GameMode::TDM, 2, 1, "TDM"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(static_cast<int>(r.mode), r.game_number);
        EXPECT_EQ(saved_mode_from_game_mode(r.mode), r.saved) << r.name;
        EXPECT_EQ(game_mode_from_saved_mode(r.saved), r.mode) << r.name;
        EXPECT_EQ(game_mode_from_int(r.game_number), r.mode) << r.name;
        EXPECT_EQ(game_mode_name(r.mode), r.name);
    }
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(ModeNumbersTest, OutOfRangeModesReadAsCampaignAndLog) {
    for (int bad : {3, -1, INT_MAX}) {
        SCOPED_TRACE(bad);
        engine.log().clear();
        EXPECT_EQ(game_mode_from_saved_mode(bad), GameMode::Campaign);
        EXPECT_EQ(game_mode_from_int(bad), GameMode::Campaign);
        // One line from each of the two conversions.
        EXPECT_EQ(engine.log().lines().size(), 2u);
    }
    engine.log().clear();
    const auto unknown = static_cast<GameMode>(9);
    EXPECT_FALSE(is_valid(unknown));
    // Falls back to 0, the saved number of Campaign, while the name below is left empty instead of
    // borrowing Campaign's.
    EXPECT_EQ(saved_mode_from_game_mode(unknown), 0);
    EXPECT_EQ(game_mode_name(unknown), "");
    // The conversion and the name lookup each log once; is_valid adds nothing.
    EXPECT_EQ(engine.log().count("unknown mode 9"), 2);
}

}  // namespace
}  // namespace sp
