#pragma once
// The command line of the strikepoint executable.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sp::app {

struct Options {
    bool help = false;
    bool headless = false;
    bool autoplay = false;
    std::string scene;  // empty: the default scene
    double seconds = 10.0;
    uint32_t seed = 1;
    std::string data_dir;  // empty: the user's data folder
    std::optional<std::string> mode;
    std::optional<int> map;
    std::optional<int> level;
    std::optional<int> try_gun;  // weapon index for the gun shop's trial scene
    std::string screenshot;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parse_options(std::span<const char* const> args);
std::string usage();
// $XDG_DATA_HOME/strikepoint, else ~/.local/share/strikepoint, else ./strikepoint-data.
std::string default_data_dir();

}  // namespace sp::app
