#pragma once
// The command line of the strikepoint executable.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "content/gun_catalogue_cache.h"
#include "content/gun_numbering.h"
#include "content/map_catalog.h"
#include "content/map_loader.h"

namespace sp::app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;
    std::string scene;  // empty: the default scene
    double seconds = 10.0;
    bool seconds_given = false;  // a window run without --seconds lasts until it is closed
    std::optional<int> matches;  // stop a run from the menu after this many matches
    uint32_t seed = 1;
    std::string data_dir;  // empty: the user's data folder
    std::optional<std::string> mode;
    std::optional<int> map;
    std::optional<int> level;
    std::optional<int> try_gun;  // weapon index for the gun shop's trial scene
    std::string screenshot;
    std::string record;  // write the run's seed, command and input to this file
    std::string replay;  // play a recorded run again, headless
    int window_width = 1280;
    int window_height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

// The ranges of --map, --level and --try-gun: what the content holds.
struct Limits {
    int maps = static_cast<int>(kMapCatalog.size());
    int levels = static_cast<int>(kLevelCount);  // per map
    int weapons = loadout::kFifthTrialBase;      // the rig's weapons, by weapon index
};
// The limits with the weapons of the loaded gun catalogue. A catalogue that does not load
// keeps the defaults: the scene that needs it reports the error. With a cache, the catalogue
// read stays there for the scenes.
Limits content_limits(GunCatalogueCache& guns);
Limits content_limits();

// `--x=y` and `--x y` alike; the error names the option and the value.
ParseResult parse_options(std::span<const char* const> args, const Limits& limits = {});
// The generated help text.
std::string usage(const Limits& limits = {});
// The project's version.
extern const char* const kVersion;
// $XDG_DATA_HOME/strikepoint, else ~/.local/share/strikepoint, else ./strikepoint-data.
std::string default_data_dir();
// $XDG_CACHE_HOME/strikepoint, else ~/.cache/strikepoint, else none (nothing is cached).
std::string default_cache_dir();

}  // namespace sp::app
