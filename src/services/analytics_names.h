#pragma once
// Names of the per-level analytics events of a match. For level L on map M in mode MODE:
//   progression: "Level " L P(M) MODE suffix   e.g. "Level 3 Start Map Terror slumsModeCampaign"
//   named event: "Level_" L N(M) MODE suffix   e.g. "Level_3StartMap_TerrorslumsModeCampaign"
// with suffix "", "Completed" or "Failed". L is the match's level number as the match holds it.
#include <optional>
#include <string>
#include <string_view>

namespace sp {

struct LevelEventNames {
    std::string progression;
    std::string event;
};

// Nothing for a map outside 1..5: such a match sends no level events.
std::optional<LevelEventNames> level_event_names(int level, int map, std::string_view mode_name,
                                                 std::string_view suffix = "");

}  // namespace sp
