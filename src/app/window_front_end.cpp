/*
 * Opens a window and plays runs in it, and keeps the window, its renderer and the input sinks for
 * the life of the object. Each call to play() or run() builds a fresh window loop and hands it the
 * sinks gathered so far, so add_devices() has to come before the run that should use the devices.
 * The C functions at the end let a loader create the object through its base type and get a
 * failure as text.
 */
#include "app/window_front_end.h"

#include <exception>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "render/audio/sdl_audio_backend.h"
#include "render/input/device_sink.h"
#include "render/render_error.h"
#include "render/screenshot.h"
#include "render/window_loop.h"

namespace sp::app {

namespace {

// The constructor calls this while it initialises window_, which is declared before renderer_, so
// a throw here leaves neither of them built. The driver choice comes before the display check
// because it is what lets a screenshot run without a display.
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

void WindowFrontEnd::add_devices(Engine& engine, std::function<bool()> in_match) {
    // Headless runs keep the engine's silent backend.
    engine.service<AudioListener>().set_backend(std::make_unique<render::SdlAudioBackend>());
    auto devices = std::make_unique<render::DeviceSink>(engine);
    devices->devices().set_match_check(std::move(in_match));
    sinks_.push_back(std::move(devices));
}

MatchSummary WindowFrontEnd::play(Engine& engine, const RunSettings& settings,
                                  const std::optional<MatchChoice>& match, double seconds) {
    // The hooks hold the session by reference, so it is declared before the loop and outlives it.
    // The summary is read only after the loop has returned.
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

void WindowFrontEnd::run(Engine& engine, const FrameHooks& hooks, double seconds) {
    render::WindowLoop loop(engine, window_, renderer_);
    for (const auto& sink : sinks_)
        loop.add_sink(*sink);
    loop.run(seconds, {.before_step = hooks.before_step, .after_step = hooks.after_step}, true);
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

// The module's entry points (app/front_end.h): nothing thrown here reaches the executable.
extern "C" {

// A const at namespace scope is local to its file by default in C++; extern is what lets dlsym
// find it.
[[gnu::visibility("default")]] extern const char strikepoint_window_version[] = SP_VERSION;

[[gnu::visibility("default")]] bool strikepoint_open_window(
    const sp::app::Options& options, std::unique_ptr<sp::app::FrontEnd>& window,
    std::string& error) noexcept {
    // Leaving a noexcept function by an exception would end the process. The assignment happens
    // only after construction succeeds, so a false return leaves the caller's pointer as it was.
    try {
        window = std::make_unique<sp::app::WindowFrontEnd>(options);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}
}
