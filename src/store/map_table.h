#pragma once
// The five maps. `LevelSelection.currentMap` counts them 1..5; the saved "currentmap" counts
// the same maps 0..4. Out-of-range input is logged and answered with a safe value, never UB.
#include <string_view>

namespace sp {

inline constexpr int MapCount = 5;

// True for a map number 1..5 (the currentMap numbering).
bool is_valid_map(int current_map);

// Campaign and minigun scene of a map 1..5 ("MapOne" .. "new map2"); out of range: "MapOne".
std::string_view map_scene_name(int current_map);
// The same by the saved numbering 0..4; out of range: "MapOne".
std::string_view saved_map_scene_name(int saved_map);
// Player-facing name ("War Streets" .. "Dust Map"); out of range: "".
std::string_view map_display_name(int current_map);

// currentMap 1..5 -> "currentmap" 0..4; out of range: 0.
int saved_map_from_current(int current_map);
// "currentmap" 0..4 -> currentMap 1..5; out of range: 1.
int current_map_from_saved(int saved_map);

}  // namespace sp
