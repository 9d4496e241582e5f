#pragma once
// The windowed real-time loop: each displayed frame polls SDL's events (handing every one to
// the event sinks), steps the engine by the real time that passed (the engine runs its fixed
// steps inside), and draws once. Closing the window quits through the engine's quit path.
#include <functional>
#include <string>
#include <vector>

#include "render/frame_stats.h"

union SDL_Event;

namespace sp {
class Engine;
}

namespace sp::render {

class EventSink;
class Renderer;
class Window;

struct LoopHooks {
    std::function<void()> before_step;  // the autopilot thinks here
    std::function<bool()> after_step;   // false ends the loop (a match was left)
};

class WindowLoop {
  public:
    WindowLoop(Engine& engine, Window& window, Renderer& renderer);

    // Sinks are not owned and must outlive the loop's run.
    void add_sink(EventSink& sink);

    // Runs until the window closes, the game quits, `seconds` of game time have passed
    // (0: no limit) or after_step says stop. Leaves the last frame drawn but not swapped
    // when `keep_last_frame`, so a screenshot can read it.
    void run(double seconds, const LoopHooks& hooks, bool keep_last_frame = false);

    const FrameStats& last_stats() const { return stats_; }
    int frames_drawn() const { return frames_; }

  private:
    void poll_events();
    void handle(const SDL_Event& event);
    void draw_frame();

    Engine& engine_;
    Window& window_;
    Renderer& renderer_;
    std::vector<EventSink*> sinks_;
    FrameStats stats_;
    int frames_ = 0;
};

}  // namespace sp::render
