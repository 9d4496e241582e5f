/*
 * Builds both event names of a level from a per-map table, the level number, the mode and the
 * suffix.
 */
#include "services/analytics_names.h"

#include <array>

#include "engine/util/format.h"

namespace sp {

namespace {

struct MapPieces {
    std::string_view progression;
    std::string_view event;
};

// Indexed by map 1..5 minus one. The odd spacing and casing are the services' recorded names.
constexpr std::array<MapPieces, 5> kPieces = {{
    {" Start Map War StreetsMode", "StartMap_WarStreetsMode"},
    {" Start Map Terror slumsMode", "StartMap_TerrorslumsMode"},
    {" Start Map Sand TrapMode", "StartMap_SandTrapMode"},
    {" Start Map EgyptionMode", "StartMap_EgyptionMode"},
    {" Start Map Dust MapMode", "StartMap_DustMapMode"},
}};

}  // namespace

std::optional<LevelEventNames> level_event_names(int level, int map, std::string_view mode_name,
                                                 std::string_view suffix) {
    // Checked before map - 1 is used as an index: maps 0 and 6 both return nothing.
    if (map < 1 || map > static_cast<int>(kPieces.size())) return std::nullopt;
    const MapPieces& p = kPieces[map - 1];
    // The progression pieces bring their own leading space. Level 3, map 2, "Campaign" and
    // "Failed" give "Level 3 Start Map Terror slumsModeCampaignFailed" and
    // "Level_3StartMap_TerrorslumsModeCampaignFailed".
    return LevelEventNames{concat("Level ", level, p.progression, mode_name, suffix),
                           concat("Level_", level, p.event, mode_name, suffix)};
}

}  // namespace sp
