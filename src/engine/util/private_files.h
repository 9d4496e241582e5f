#pragma once
// Files in the user's data folder: made for the owner only, never reached through a link.
#include <filesystem>
#include <string>
#include <system_error>

namespace sp {

// Absolute and lexically normal ("//x/./y/" gives "/x/y"), so every later use of the path,
// a SQLite address included, sees one spelling. An empty path stays empty.
std::filesystem::path normal_path(const std::filesystem::path& p);

// Creates the missing folders of `dir` with mode 0700; existing ones keep their mode.
std::error_code make_private_dirs(const std::filesystem::path& dir);

// Why `p` must not be opened: a symbolic link, or something other than a regular file.
// Empty when it is a regular file or does not exist.
std::string refusal(const std::filesystem::path& p);

}  // namespace sp
