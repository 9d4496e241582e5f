#pragma once
// The executable's window: an SDL window with OpenGL, the renderer, and the real-time loop
// that plays a run in it. Opening it throws render::RenderError (no display, no OpenGL 3.3,
// a shader or font failure).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/match_runner.h"
#include "app/options.h"
#include "render/event_sink.h"
#include "render/renderer.h"
#include "render/window.h"
#include "render/window_loop.h"

namespace sp {
class Engine;
}

namespace sp::app {

class WindowFrontEnd {
  public:
    explicit WindowFrontEnd(const Options& options);

    // Devices (keyboard, mouse, touch, pads, sound) plug in here before play().
    void add_sink(std::unique_ptr<render::EventSink> sink);

    // Plays in real time until the window closes, the game quits, a match is left or
    // `seconds` of game time pass (0: no limit). Leaves the last frame for screenshot().
    MatchSummary play(Engine& engine, const RunSettings& settings,
                      const std::optional<MatchChoice>& match, double seconds);
    // The same real-time loop with the caller's steps around each frame (a run from the menu).
    void run(Engine& engine, const render::LoopHooks& hooks, double seconds);
    bool screenshot(const std::string& path, std::string& error) const;

    // Drawable pixels: the first scene is built for this size, before the first frame.
    glm::ivec2 drawable_size() const { return window_.drawable_size(); }
    // "1280x720 x11 window" and the like, for the start-up line.
    std::string description() const;
    const render::FrameStats& last_stats() const { return renderer_.last_stats(); }

  private:
    render::Window window_;
    render::Renderer renderer_;
    std::vector<std::unique_ptr<render::EventSink>> sinks_;
};

}  // namespace sp::app
