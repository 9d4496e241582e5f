/*
 * Each held frame sets the spin from the drag, and each free frame nudges its size towards
 * kRestSpin and applies it in the last direction.
 */
#include "player/SwipeRotate.h"

#include <cmath>

#include "engine/core/engine.h"

namespace sp {

namespace {

constexpr float kRestSpin = 0.5f;  // a free spin settles around this many degrees per frame
constexpr float kSpinStep = 0.05f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void SwipeRotate::update() {
    const TouchInput& in = input();
    if (in.get_mouse_button_down(0)) f_difX = 0;
    if (in.get_mouse_button(0)) {
        const float x = in.get_axis("Mouse X");
        f_difX = std::abs(f_lastX - x);
        if (f_lastX < x) {
            i_direction = -1;
            transform().rotate(kUp, -f_difX, Space::Self);
        }
        if (f_lastX > x) {
            i_direction = 1;
            transform().rotate(kUp, f_difX, Space::Self);
        }
        // Stored negated, so a steady reading of 2 compares -2 with 2 and turns 4 degrees per
        // frame.
        f_lastX = -x;
        return;
    }
    if (f_difX > kRestSpin) f_difX -= kSpinStep;
    if (f_difX < kRestSpin) f_difX += kSpinStep;
    transform().rotate(kUp, f_difX * static_cast<float>(i_direction), Space::Self);
}

}  // namespace sp
