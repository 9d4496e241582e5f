#pragma once
// A backend driven by code: tests and the autopilot set what is held and where the pointer is.
// Values persist until changed, except tap() and the drags, which last exactly one poll.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/touch_input.h"

namespace sp {

class ScriptedInput : public InputBackend {
  public:
    void poll(InputFrame& frame, float unscaled_dt) override;

    // A non-finite value logs and leaves the axis unchanged.
    void set_axis(std::string_view name, float value);
    void hold(std::string_view button);
    // Not held from the next poll on; also cancels a pending tap.
    void release(std::string_view button);
    // Held for the next poll only.
    void tap(std::string_view button);
    void set_key(std::string_view key, bool held);
    // Moves the pointer (pixels) and presses or lifts mouse button 0 / the first touch.
    void set_pointer(glm::vec2 position, bool down);
    void set_mouse_button(int button, bool held);
    // Overrides the reported number of touches; a negative count goes back to "1 while the
    // pointer is down, else 0".
    void set_touch_count(int count) { touch_count_ = count; }
    // Adds to "Mouse X" / "Mouse Y" for the next poll only.
    void drag(glm::vec2 delta);
    // A finger resting on a control moves by delta during the next poll.
    void drag_control(std::string_view control, glm::vec2 delta);
    // Back to nothing held, axes 0, pointer at the origin and up.
    void clear();

  private:
    InputTable<float> axes_;
    InputTable<bool> held_;
    InputTable<bool> taps_;
    InputTable<bool> keys_;
    InputTable<glm::vec2> control_drags_;
    std::array<bool, kMouseButtonCount> mouse_{};
    glm::vec2 pointer_{0.0f};
    glm::vec2 drag_{0.0f};
    int touch_count_ = -1;
};

}  // namespace sp
