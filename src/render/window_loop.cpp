/*
 * Runs the game in a window: a frame handles the pending events, chooses its time step, tells the
 * sinks, steps the engine, draws and swaps. The loop reacts to an event first and then passes it
 * on to the sinks in the order they were added, even when it acted on the event itself. A quit
 * that arrives with the events is noticed only after that frame has been stepped and drawn.
 */
#include "render/window_loop.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/engine.h"
#include "render/event_sink.h"
#include "render/renderer.h"
#include "render/window.h"

namespace sp::render {

namespace {

// A long stall (a debugger, a dragged window) must not fast-forward the game.
constexpr float kMaxFrameSeconds = 0.1f;

bool toggles_fullscreen(const SDL_KeyboardEvent& key) {
    // Key repeats are ignored, or holding the key would flip the mode back and forth.
    if (key.repeat) return false;
    if (key.keysym.sym == SDLK_F11) return true;
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
           (key.keysym.mod & KMOD_ALT);
}

}  // namespace

WindowLoop::WindowLoop(Engine& engine, Window& window, Renderer& renderer)
    : engine_(engine), window_(window), renderer_(renderer) {}

void WindowLoop::add_sink(EventSink& sink) {
    sinks_.push_back(&sink);
}

void WindowLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            engine_.application().quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) engine_.application().quit();
            break;
        case SDL_KEYDOWN:
            if (toggles_fullscreen(event.key)) window_.toggle_fullscreen();
            break;
        default:
            break;
    }
    for (EventSink* sink : sinks_)
        sink->on_event(event);
}

void WindowLoop::poll_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void WindowLoop::draw_frame() {
    const glm::ivec2 size = window_.drawable_size();
    // Returning here leaves stats_ and frames_ as they were, so they describe frames that were
    // really drawn.
    if (size.x <= 0 || size.y <= 0) {
        // Minimised: the game goes on, nothing is drawn.
        SDL_Delay(10);
        return;
    }
    stats_ = renderer_.draw(engine_.scene(), size);
    ++frames_;
}

void WindowLoop::run(double seconds, const LoopHooks& hooks, bool keep_last_frame) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double start = engine_.time().unscaled_time();
    bool first = true;
    // Offscreen nobody watches in real time: step fixed frames, so pictures are reproducible.
    const bool fixed_time = window_.driver() == "offscreen";
    while (!engine_.application().quit_requested()) {
        // The small tolerance lets a sum of steps that rounds to just under the limit count as
        // reached, instead of running one more frame.
        if (seconds > 0.0 && engine_.time().unscaled_time() - start >= seconds - 1e-9) break;
        poll_events();
        const Uint64 now = SDL_GetPerformanceCounter();
        // A measured stall of 2 s is cut to 0.1 s by the clamp below, while 0.016 s passes
        // unchanged.
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // The first frame steps one engine frame, as headless runs do.
        dt = first || fixed_time ? engine_.config().frame_time
                                 : std::clamp(dt, 0.0f, kMaxFrameSeconds);
        first = false;
        for (EventSink* sink : sinks_)
            sink->on_frame(engine_, dt);
        // The canvases lay out for the window's size.
        const glm::ivec2 size = window_.drawable_size();
        // While minimised the size is 0 x 0, so the application keeps the last real screen size.
        if (size.x > 0 && size.y > 0) engine_.application().set_screen_size(size.x, size.y);
        if (hooks.before_step) hooks.before_step();
        engine_.step(dt);
        const bool go_on = !hooks.after_step || hooks.after_step();
        draw_frame();
        // The end is decided before the swap because the back buffer's contents are undefined
        // afterwards, and a caller that asked for the last frame still has to read it.
        const bool last_frame =
            !go_on || engine_.application().quit_requested() ||
            (seconds > 0.0 && engine_.time().unscaled_time() - start >= seconds - 1e-9);
        if (last_frame && keep_last_frame) break;
        window_.swap();
        if (!go_on) break;
    }
}

}  // namespace sp::render
