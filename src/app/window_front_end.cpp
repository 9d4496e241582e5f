#include "app/window_front_end.h"

#include "engine/core/engine.h"
#include "render/render_error.h"
#include "render/screenshot.h"
#include "render/window_loop.h"

namespace sp::app {

namespace {

render::WindowSettings window_settings(const Options& o) {
    // Pictures can be taken without a display: SDL then draws offscreen through EGL.
    if (!o.screenshot.empty()) render::use_offscreen_driver_without_display();
    // SDL would fall back to drawing offscreen, which shows nobody anything.
    if (!render::display_available())
        throw render::RenderError("no display to open the window on (DISPLAY is not set)");
    render::WindowSettings s;
    s.width = o.window_width;
    s.height = o.window_height;
    s.fullscreen = o.fullscreen;
    s.vsync = o.vsync;
    return s;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(const Options& options) : window_(window_settings(options)) {}

void WindowFrontEnd::add_sink(std::unique_ptr<render::EventSink> sink) {
    if (sink) sinks_.push_back(std::move(sink));
}

MatchSummary WindowFrontEnd::play(Engine& engine, const RunSettings& settings,
                                  const std::optional<MatchChoice>& match, double seconds) {
    MatchSession session(engine, settings, match);
    render::WindowLoop loop(engine, window_, renderer_);
    for (const auto& sink : sinks_)
        loop.add_sink(*sink);
    loop.run(seconds,
             {.before_step = [&session] { session.before_step(); },
              .after_step = [&session] { return session.after_step(); }},
             true);
    return session.summary();
}

void WindowFrontEnd::run(Engine& engine, const render::LoopHooks& hooks, double seconds) {
    render::WindowLoop loop(engine, window_, renderer_);
    for (const auto& sink : sinks_)
        loop.add_sink(*sink);
    loop.run(seconds, hooks, true);
}

bool WindowFrontEnd::screenshot(const std::string& path, std::string& error) const {
    return render::save_screenshot(path, window_.drawable_size(), error);
}

std::string WindowFrontEnd::description() const {
    const glm::ivec2 size = window_.drawable_size();
    return std::to_string(size.x) + "x" + std::to_string(size.y) + " " + window_.driver() +
           " window";
}

}  // namespace sp::app
