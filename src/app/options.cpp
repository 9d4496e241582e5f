/*
 * Turns the command line into Options with CLI11 and works out the default data and cache folders.
 * A Cli registers the flags and binds them to the Options it is given; parse_options runs it, then
 * copies over the values that must stay unset when not typed, while usage builds a Cli only for
 * its help text. The numeric ranges come from Limits, so content_limits has to run first where the
 * loaded gun catalogue should decide the weapon range.
 */
#include "app/options.h"

#include <cstdlib>
#include <string_view>

#include <CLI/CLI.hpp>

#ifndef SP_VERSION
#define SP_VERSION "unknown"
#endif

#include "content/gun_catalogue_cache.h"

namespace sp::app {

const char* const kVersion = SP_VERSION;

namespace {

// An optional number: kept only when given on the command line.
template <class T>
struct Optional {
    T value{};
    CLI::Option* option = nullptr;

    // Zero is a valid level and weapon index, so presence is judged by the option's count, not by
    // its value; out is left alone when the option was not given.
    void store(std::optional<T>& out) const {
        if (option && option->count() > 0) out = value;
    }
};

// "WIDTHxHEIGHT", each 1..16384.
bool parse_window_size(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used_w = 0;
        size_t used_h = 0;
        const int w = std::stoi(text.substr(0, x), &used_w);
        const int h = std::stoi(text.substr(x + 1), &used_h);
        // stoi stops at the first character it cannot use, so each count must cover its whole
        // part: "1280x720" gives 4 and 3 and passes, "1280x720p" gives 3 of 4 and fails.
        if (used_w != x || used_h != text.size() - x - 1) return false;
        if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
        width = w;
        height = h;
        return true;
    } catch (const std::exception&) {
        // stoi throws on a part without a number, as in "x720", and on one too big for int; width
        // and height are still untouched.
        return false;
    }
}

struct Cli {
    CLI::App app{"A first-person shooter; headless runs use fixed 1/60 s frames.", "strikepoint"};
    Optional<int> map, level, try_gun, matches;
    std::string mode;
    CLI::Option* mode_option = nullptr;
    CLI::Option* seconds_option = nullptr;

    // CLI11 keeps references to o and to this object's own members, so both must stay in place
    // until parsing is over. Registration order matters too: an option handed to excludes() must
    // already exist.
    Cli(Options& o, const Limits& limits) {
        app.add_flag("--headless", o.headless, "run without a window");
        app.add_flag("--autoplay", o.autoplay, "let the autopilot play");
        app.add_option("--scene", o.scene, "start in this scene");
        mode_option = app.add_option("--mode", mode, "campaign, minigun or tdm");
        map.option =
            app.add_option("--map", map.value, "map number")->check(CLI::Range(1, limits.maps));
        level.option = app.add_option("--level", level.value, "level index")
                           ->check(CLI::Range(0, limits.levels - 1));
        try_gun.option =
            app.add_option("--try-gun", try_gun.value,
                           "try this weapon in the gun shop's trial scene")
                ->check(CLI::Range(0, limits.weapons - 1))
                ->excludes(mode_option, map.option, level.option, app.get_option("--scene"));
        seconds_option = app.add_option("--seconds", o.seconds,
                                        "game time to run (a window without it runs until closed)")
                             ->check(CLI::Range(0.0, 86400.0))
                             ->capture_default_str();
        matches.option = app.add_option("--matches", matches.value,
                                        "with --autoplay from the menu: stop after N matches")
                             ->check(CLI::Range(1, 1000));
        app.add_option("--seed", o.seed, "seed of the random source")->capture_default_str();
        app.add_option("--data-dir", o.data_dir, "folder of the saved store and logs");
        app.set_version_flag("--version", std::string("strikepoint ") + kVersion);
        auto* record = app.add_option("--record", o.record,
                                      "write the seed, the command and the input to FILE")
                           ->type_name("FILE");
        app.add_option("--replay", o.replay, "play a recorded run again, headless")
            ->type_name("FILE")
            ->excludes(record);
        app.add_option("--screenshot", o.screenshot,
                       "save a PNG of the last frame (works without a display)");
        // The callback runs during parse(), and ValidationError is a ParseError, so a bad size
        // ends up as the error text of parse_options.
        app.add_option_function<std::string>(
               "--window",
               [&o](const std::string& size) {
                   if (!parse_window_size(size, o.window_width, o.window_height))
                       throw CLI::ValidationError(
                           "--window",
                           "expects WIDTHxHEIGHT from 1x1 to 16384x16384, got '" + size + "'");
               },
               "window size in pixels (default 1280x720)")
            ->type_name("WxH");
        app.add_flag("--fullscreen", o.fullscreen,
                     "start in full screen (F11 or Alt+Enter toggles)");
        // The leading ! makes the flag store false, so giving --no-vsync clears o.vsync.
        app.add_flag("!--no-vsync", o.vsync, "draw as fast as possible, for measuring");
    }
};

}  // namespace

ParseResult parse_options(std::span<const char* const> args, const Limits& limits) {
    ParseResult result;
    Options& o = result.options;
    Cli cli(o, limits);
    try {
        // The first element is taken as the program's name, as in argv. The help and version
        // exceptions derive from ParseError, so their handlers must stay ahead of that one.
        cli.app.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::CallForHelp&) {
        o.help = true;
    } catch (const CLI::CallForVersion&) {
        o.version = true;
    } catch (const CLI::ParseError& e) {
        result.error = e.what();
    }
    // This part runs after a failed parse as well, so check error before relying on the options.
    if (cli.mode_option->count() > 0) o.mode = cli.mode;
    o.seconds_given = cli.seconds_option->count() > 0;
    cli.map.store(o.map);
    cli.level.store(o.level);
    cli.try_gun.store(o.try_gun);
    cli.matches.store(o.matches);
    return result;
}

std::string usage(const Limits& limits) {
    Options o;
    return Cli(o, limits).app.help();
}

Limits content_limits(GunCatalogueCache& guns) {
    Limits limits;
    try {
        limits.weapons = guns.get().weapon_count();
    } catch (const ContentError&) {
    }
    return limits;
}

// The cache lives only for this call, so the catalogue is read just to count its weapons.
Limits content_limits() {
    GunCatalogueCache guns;
    return content_limits(guns);
}

std::string default_data_dir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/strikepoint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/strikepoint";
    return "strikepoint-data";
}

std::string default_cache_dir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/strikepoint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/strikepoint";
    return {};
}

}  // namespace sp::app
