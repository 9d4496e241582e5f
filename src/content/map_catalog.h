#pragma once
// The five maps in their fixed order, with their content files and campaign scenes.
#include <array>
#include <string_view>

namespace sp {

struct MapEntry {
    int number;              // LevelSelection::currentMap, 1..5
    std::string_view name;   // as the map file names it
    std::string_view file;   // under data/maps/
    std::string_view scene;  // campaign and minigun scene
};

inline constexpr std::array<MapEntry, 5> kMapCatalog = {{
    {1, "War Streets", "war_streets.json", "MapOne"},
    {2, "Terror Slums", "terror_slums.json", "MapOne_1"},
    {3, "Sand Trap", "sand_trap.json", "MapOne_2"},
    {4, "Egyption", "egyption.json", "new map1"},
    {5, "Dust Map", "dust_map.json", "new map2"},
}};

inline constexpr std::string_view kTdmScene = "TDM";

}  // namespace sp
