#pragma once
// Fingers on the screen: a floating move stick on the left half, swipe look on the right
// half, and the HUD's widgets by their rectangles, several fingers at once. A finger that lands
// on a hold widget (fire, aim, jump, ...) holds its buttons until it lifts, and its drags count
// as that control's drags (for the touch-share flags); any other widget is tapped when the
// finger lifts over it. The stick moves the HUD's "Joystick" widget and its "Knob" so the
// renderer draws it where the thumb is.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "render/input/input_bindings.h"

namespace sp {
class Scene;
}  // namespace sp

namespace sp::render {

struct TouchFrame {
    uint32_t buttons = 0;   // held by fingers, plus presses since the last poll
    glm::vec2 stick{0.0f};  // -1..1 each, 0 when no thumb is on the stick
    bool stick_held = false;
    glm::vec2 look{0.0f};                              // swipe since the last poll, screen pixels
    std::array<glm::vec2, kInputButtonCount> drags{};  // pixels, per button bit
    int fingers = 0;
    glm::vec2 first{0.0f};  // where the first finger is (pixels)
};

class TouchControls {
  public:
    static constexpr int kMaxFingers = 10;

    // `game` tells whether the screen's halves drive the stick and the look (a match runs).
    void down(const Scene& scene, int64_t finger, glm::vec2 px, glm::vec2 screen, bool game);
    void move(const Scene& scene, int64_t finger, glm::vec2 px);
    void up(const Scene& scene, int64_t finger, glm::vec2 px);
    // The finger lifts without tapping anything.
    void cancel(int64_t finger);
    // Every finger lifts without tapping anything (focus loss, a scene change).
    void release_all();

    // This poll's state; clears the deltas and the presses that already ended.
    void collect(TouchFrame& out);
    bool any_down() const;

  private:
    enum class Role : uint8_t { Free, Stick, Look, Hold, Tap, Ignored };
    struct Finger {
        int64_t id = 0;
        Role role = Role::Free;
        glm::vec2 at{0.0f};
        glm::vec2 origin{0.0f};
        uint32_t bits = 0;
        Ref<Selectable> widget;
    };

    Finger* find(int64_t id);
    void start_stick(const Scene& scene, Finger& f, glm::vec2 screen);
    void place_stick(glm::vec2 offset_px);
    void end_stick();

    std::array<Finger, kMaxFingers> fingers_{};
    uint32_t pressed_ = 0;  // bits pressed since the last poll (a tap inside one frame counts)
    glm::vec2 look_{0.0f};
    std::array<glm::vec2, kInputButtonCount> drags_{};
    float stick_radius_ = 100.0f;  // pixels
    Ref<RectTransform> base_, knob_;
    glm::vec2 base_home_{0.0f};
};

}  // namespace sp::render
