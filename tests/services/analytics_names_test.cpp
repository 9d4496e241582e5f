/*
 * Checks how a level, map, mode and suffix become two analytics names, one with spaces for
 * progression and one with underscores for events, and that an unknown map yields neither.
 */
#include "services/analytics_names.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(LevelEventNames, ConcatenateLevelMapModeAndSuffix) {
    struct Row {
        int level;
        int map;
        const char* mode;
        const char* suffix;
        const char* progression;
        const char* event;
    };
    // Map, "Mode" and suffix run together with nothing between. The map spelling belongs to the
    // event: map 2 is "Terror slums" here but "Terror Slums" in map_display_name, so one cannot
    // replace the other.
    const Row rows[] = {
        {3, 2, "Campaign", "Completed", "Level 3 Start Map Terror slumsModeCampaignCompleted",
         "Level_3StartMap_TerrorslumsModeCampaignCompleted"},
        {0, 1, "MinigunFuryMode", "", "Level 0 Start Map War StreetsModeMinigunFuryMode",
         "Level_0StartMap_WarStreetsModeMinigunFuryMode"},
        {12, 3, "TDM", "Failed", "Level 12 Start Map Sand TrapModeTDMFailed",
         "Level_12StartMap_SandTrapModeTDMFailed"},
        {1, 4, "Campaign", "", "Level 1 Start Map EgyptionModeCampaign",
         "Level_1StartMap_EgyptionModeCampaign"},
        {5, 5, "Campaign", "", "Level 5 Start Map Dust MapModeCampaign",
         "Level_5StartMap_DustMapModeCampaign"},
    };
    for (const Row& r : rows) {
        const auto names = level_event_names(r.level, r.map, r.mode, r.suffix);
        // Stops before an empty result is dereferenced below.
        ASSERT_TRUE(names) << r.map;
        EXPECT_EQ(names->progression, r.progression);
        EXPECT_EQ(names->event, r.event);
    }
}

TEST(LevelEventNames, MapsOutsideOneToFiveSendNothing) {
    for (int map : {0, 6, -1})
        EXPECT_FALSE(level_event_names(1, map, "Campaign")) << map;
}

}  // namespace
}  // namespace sp
