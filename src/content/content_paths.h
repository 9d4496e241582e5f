#pragma once
// Where the content files live: $STRIKEPOINT_CONTENT when set and not empty, else the folder
// compiled in (the repository's data/).
#include <filesystem>
#include <string_view>

namespace sp {

inline constexpr const char* kContentEnv = "STRIKEPOINT_CONTENT";

std::filesystem::path content_dir();
// content_dir()/maps/<file>.
std::filesystem::path map_path(std::string_view file);

}  // namespace sp
