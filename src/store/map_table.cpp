/*
 * Looks up map names and converts between the two map numberings, using one table whose row order
 * is the saved numbering. Each function checks its argument before indexing or converting, and a
 * bad number is logged and answered with a fallback.
 */
#include "store/map_table.h"

#include <array>

#include "engine/util/log.h"

namespace sp {

namespace {

// The views point at string literals, so names returned from the table stay valid for the whole
// run.
struct MapRow {
    std::string_view scene;
    std::string_view display;
};

// Indexed by the saved numbering 0..4.
constexpr std::array<MapRow, MapCount> kMaps = {{
    {"MapOne", "War Streets"},
    {"MapOne_1", "Terror Slums"},
    {"MapOne_2", "Sand Trap"},
    {"new map1", "Egyption"},
    {"new map2", "Dust Map"},
}};

bool valid_saved(int saved_map) {
    return saved_map >= 0 && saved_map < MapCount;
}

void log_out_of_range(std::string_view what, int value, std::string_view range,
                      std::string_view fallback) {
    log(what, ": map ", value, " is outside ", range, "; using ", fallback);
}

}  // namespace

bool is_valid_map(int current_map) {
    return current_map >= 1 && current_map <= MapCount;
}

std::string_view map_scene_name(int current_map) {
    // Rows count from 0 and current_map from 1: map 4 reads row 3, "new map1".
    if (is_valid_map(current_map)) return kMaps[current_map - 1].scene;
    log_out_of_range("map_scene_name", current_map, "1..5", kMaps[0].scene);
    return kMaps[0].scene;
}

std::string_view saved_map_scene_name(int saved_map) {
    if (valid_saved(saved_map)) return kMaps[saved_map].scene;
    log_out_of_range("saved_map_scene_name", saved_map, "0..4", kMaps[0].scene);
    return kMaps[0].scene;
}

std::string_view map_display_name(int current_map) {
    if (is_valid_map(current_map)) return kMaps[current_map - 1].display;
    log_out_of_range("map_display_name", current_map, "1..5", "no name");
    // The "no name" text goes only to the log; the caller gets an empty string.
    return "";
}

int saved_map_from_current(int current_map) {
    if (is_valid_map(current_map)) return current_map - 1;
    log_out_of_range("saved_map_from_current", current_map, "1..5", "0");
    return 0;
}

// Undoes saved_map_from_current for valid maps, 5 -> 4 -> 5, but a bad number is not preserved: 9
// -> 0 -> 1.
int current_map_from_saved(int saved_map) {
    if (valid_saved(saved_map)) return saved_map + 1;
    log_out_of_range("current_map_from_saved", saved_map, "0..4", "1");
    return 1;
}

}  // namespace sp
