/*
 * Keeps a scroll position that taps and code change by one path: store() rejects non-finite
 * values, snaps the rest and calls listeners only when the snapped result differs. The handle size
 * is kept separately and plays no part in where a tap lands.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/util/log.h"
#include "engine/util/mathf.h"

namespace sp {

// With 5 steps, last is 4, so 0.3 becomes round(1.2) / 4 = 0.25. A single step is treated as
// continuous, which also avoids dividing by zero.
float Scrollbar::snap(float value) const {
    float v = clamp01(value);
    if (steps_ > 1) {
        float last = static_cast<float>(steps_ - 1);
        v = std::round(v * last) / last;
    }
    return v;
}

void Scrollbar::store(float value, bool notify) {
    if (!std::isfinite(value)) {
        log("Scrollbar '", name(), "': value ", value, " ignored");
        return;
    }
    float v = snap(value);
    if (v == value_) return;
    // Stored before the call, so a listener that reads value() sees the new one. Nothing may touch
    // a member after invoke().
    value_ = v;
    if (notify) on_value_changed.invoke(v);  // may destroy this scrollbar
}

void Scrollbar::set_value(float value) {
    store(value, true);
}
void Scrollbar::set_value_without_notify(float value) {
    store(value, false);
}

void Scrollbar::set_size(float size) {
    if (std::isnan(size)) {
        log("Scrollbar '", name(), "': size NaN ignored");
        return;
    }
    size_ = clamp01(size);
}

void Scrollbar::set_number_of_steps(int steps) {
    if (steps < 0) {
        log("Scrollbar '", name(), "': number of steps ", steps, " is negative; using 0");
        steps = 0;
    }
    steps_ = steps;
    // Snaps the current value to the new steps, with notice: 0.3 moves to 0.5 when the count
    // becomes 3.
    store(value_, true);
}

// The reversed directions count from the far edge: a tap at 0.2 across gives 0.8 for RightToLeft.
void Scrollbar::on_tap(glm::vec2 screen_point) {
    glm::vec2 n = normalized_point(screen_point);
    switch (direction) {
        case SliderDirection::LeftToRight:
            set_value(n.x);
            break;
        case SliderDirection::RightToLeft:
            set_value(1.0f - n.x);
            break;
        case SliderDirection::BottomToTop:
            set_value(n.y);
            break;
        case SliderDirection::TopToBottom:
            set_value(1.0f - n.y);
            break;
    }
}

}  // namespace sp
