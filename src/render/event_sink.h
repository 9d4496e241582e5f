#pragma once
// The seam between the window's loop and the devices: every SDL event goes to each sink in
// the order they were added, then each sink gets one call per displayed frame before the
// engine steps. The loop itself only keeps the close, full-screen and resize keys.
union SDL_Event;

namespace sp {
class Engine;
}

namespace sp::render {

class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void on_event(const SDL_Event& event) = 0;
    // After this frame's events and before its engine step; real_dt in seconds.
    virtual void on_frame(Engine& /*engine*/, float /*real_dt*/) {}
};

}  // namespace sp::render
