#pragma once
// Where the content files live: $STRIKEPOINT_CONTENT when set and not empty, else found next
// to the executable: the installed layout (<prefix>/bin/../share/strikepoint) or the build
// folder's link to the repository's data/.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

inline constexpr const char* kContentEnv = "STRIKEPOINT_CONTENT";

// The folders content_dir() tries, in order.
std::vector<std::filesystem::path> content_candidates();
// The first candidate that holds the gun catalogue; the first candidate when none does (the
// load that needs it then names the file it could not read).
std::filesystem::path content_dir();
// Empty when content_dir() holds the content; otherwise says where it looked.
std::string missing_content_message();
// The whole file; empty when it cannot be read. One read, without the stream machinery
// whose first use costs more than parsing a small file.
std::optional<std::string> read_text_file(const std::filesystem::path& path);
// content_dir()/maps/<file>.
std::filesystem::path map_path(std::string_view file);

}  // namespace sp
