#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace sp::app {

namespace {

template <class T>
bool parse_number(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

struct Parser {
    std::span<const char* const> args;
    size_t i = 1;
    std::string error;

    bool value(std::string_view flag, std::string& out) {
        if (i + 1 >= args.size() || !args[i + 1] || std::string_view(args[i + 1]).empty()) {
            error = std::string(flag) + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    }

    template <class T>
    bool number(std::string_view flag, T& out, T min, T max) {
        std::string text;
        if (!value(flag, text)) return false;
        if (!parse_number(text, out) || !(out >= min && out <= max)) {
            error = std::string(flag) + " expects a number from " + std::to_string(min) + " to " +
                    std::to_string(max) + ", got '" + text + "'";
            return false;
        }
        return true;
    }
};

}  // namespace

ParseResult parse_options(std::span<const char* const> args) {
    ParseResult result;
    Options& o = result.options;
    Parser p{args, 1, {}};
    for (; p.i < args.size() && p.error.empty(); ++p.i) {
        std::string_view a = args[p.i] ? args[p.i] : "";
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--scene") {
            p.value(a, o.scene);
        } else if (a == "--seconds") {
            p.number(a, o.seconds, 0.0, 86400.0);
        } else if (a == "--seed") {
            p.number(a, o.seed, 0u, 4294967295u);
        } else if (a == "--data-dir") {
            p.value(a, o.data_dir);
        } else if (a == "--mode") {
            std::string m;
            if (p.value(a, m)) o.mode = m;
        } else if (a == "--map") {
            int v = 0;
            if (p.number(a, v, 1, 5)) o.map = v;
        } else if (a == "--level") {
            int v = 0;
            if (p.number(a, v, 0, 59)) o.level = v;
        } else if (a == "--try-gun") {
            int v = 0;
            if (p.number(a, v, 0, 16)) o.try_gun = v;
        } else if (a == "--screenshot") {
            p.value(a, o.screenshot);
        } else {
            p.error = "unknown option '" + std::string(a) + "'";
        }
    }
    if (p.error.empty() && o.try_gun && (o.mode || o.map || o.level || !o.scene.empty()))
        p.error = "--try-gun starts the trial scene; it takes no --mode, --map, --level or --scene";
    result.error = p.error;
    return result;
}

std::string usage() {
    return "Usage: strikepoint [options]\n"
           "  --headless         run without a window\n"
           "  --autoplay         let the autopilot play\n"
           "  --scene NAME       start in this scene\n"
           "  --mode MODE        campaign, minigun or tdm\n"
           "  --map N            map 1..5\n"
           "  --level N          level index 0..59\n"
           "  --try-gun N        try weapon N (0..16) in the gun shop's trial scene\n"
           "  --seconds S        game time to run (fixed 1/60 s frames, default 10)\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --data-dir DIR     folder of the saved store and logs\n"
           "  --screenshot FILE  save a picture of the last frame (window front end only)\n"
           "  --help             this text\n";
}

std::string default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/strikepoint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/strikepoint";
    return "strikepoint-data";
}

}  // namespace sp::app
