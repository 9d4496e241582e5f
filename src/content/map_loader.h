#pragma once
// Reads and validates one map file. Anything wrong (unreadable file, bad JSON, a missing field,
// a wrong type, a negative size, a point outside the walls or inside a box, too few or bad
// levelPoints) throws a ContentError naming the file and the field.
#include <filesystem>
#include <string>
#include <string_view>

#include "content/content_error.h"
#include "content/map_data.h"

namespace sp {

// Levels every map must define a kill target for.
inline constexpr size_t kLevelCount = 60;
// The limits on the level-bot spawn points of a map.
inline constexpr size_t kMinEnemySpawns = 4;
inline constexpr size_t kMaxEnemySpawns = 8;

MapData load_map(const std::filesystem::path& path);
// The same from text already read; `file` names it in messages.
MapData parse_map(std::string_view text, const std::string& file);

}  // namespace sp
