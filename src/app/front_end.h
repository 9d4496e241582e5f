#pragma once
// The window as the executable sees it. The window module implements it (SDL, OpenGL and
// FreeType live there), so a headless run never loads them; window_module.h opens it.
// Errors after opening are std::exception's, as anywhere else in the game.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/match_runner.h"
#include "app/options.h"

namespace sp {
class Engine;
}

namespace sp::app {

// What happens around each frame of a run from the menu.
struct FrameHooks {
    std::function<void()> before_step;  // the autopilot thinks here
    std::function<bool()> after_step;   // false ends the run
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Sound and the player's own devices (keyboard, mouse, touch, pads), before play();
    // `in_match` says when a match runs (the pointer is captured then).
    virtual void add_devices(Engine& engine, std::function<bool()> in_match) = 0;
    // Plays in real time until the window closes, the game quits, a match is left or
    // `seconds` of game time pass (0: no limit). Leaves the last frame for screenshot().
    virtual MatchSummary play(Engine& engine, const RunSettings& settings,
                              const std::optional<MatchChoice>& match, double seconds) = 0;
    // The same real-time loop with the caller's steps around each frame.
    virtual void run(Engine& engine, const FrameHooks& hooks, double seconds) = 0;
    virtual bool screenshot(const std::string& path, std::string& error) const = 0;
    // Drawable pixels: the first scene is built for this size, before the first frame.
    virtual glm::ivec2 drawable_size() const = 0;
    // "1280x720 x11 window" and the like, for the start-up line.
    virtual std::string description() const = 0;
};

// The module's entry points, looked up by these names. The version must be the game's own:
// the module binds to the executable's code and only fits the build it came with. The opener
// fills `window`, or says why there is none in `error` ("no display ..."); it never throws.
inline constexpr const char* kWindowModuleVersionSymbol = "strikepoint_window_version";
inline constexpr const char* kOpenWindowSymbol = "strikepoint_open_window";
using OpenWindow = bool (*)(const Options& options, std::unique_ptr<FrontEnd>& window,
                            std::string& error) noexcept;

}  // namespace sp::app
