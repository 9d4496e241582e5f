#include "app/options.h"

#include <cstdlib>
#include <string_view>

#include <CLI/CLI.hpp>

namespace sp::app {

namespace {

// An optional number: kept only when given on the command line.
template <class T>
struct Optional {
    T value{};
    CLI::Option* option = nullptr;

    void store(std::optional<T>& out) const {
        if (option && option->count() > 0) out = value;
    }
};

struct Cli {
    CLI::App app{"A first-person shooter; headless runs use fixed 1/60 s frames.", "strikepoint"};
    Optional<int> map, level, try_gun;
    std::string mode;
    CLI::Option* mode_option = nullptr;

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
        app.add_option("--seconds", o.seconds, "game time to run")
            ->check(CLI::Range(0.0, 86400.0))
            ->capture_default_str();
        app.add_option("--seed", o.seed, "seed of the random source")->capture_default_str();
        app.add_option("--data-dir", o.data_dir, "folder of the saved store and logs");
        app.add_option("--screenshot", o.screenshot,
                       "save a picture of the last frame (window front end only)");
    }
};

}  // namespace

ParseResult parse_options(std::span<const char* const> args, const Limits& limits) {
    ParseResult result;
    Options& o = result.options;
    Cli cli(o, limits);
    try {
        cli.app.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::CallForHelp&) {
        o.help = true;
    } catch (const CLI::ParseError& e) {
        result.error = e.what();
    }
    if (cli.mode_option->count() > 0) o.mode = cli.mode;
    cli.map.store(o.map);
    cli.level.store(o.level);
    cli.try_gun.store(o.try_gun);
    return result;
}

std::string usage(const Limits& limits) {
    Options o;
    return Cli(o, limits).app.help();
}

std::string default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/strikepoint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/strikepoint";
    return "strikepoint-data";
}

}  // namespace sp::app
