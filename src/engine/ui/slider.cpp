/*
 * Keeps a number inside two bounds. Taps become a normalized value, then a value between the
 * bounds, and end in store() like every other change; it rejects non-finite input, clamps, rounds
 * if asked, and notifies only on a real difference.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/util/log.h"
#include "engine/util/mathf.h"

namespace sp {

bool Slider::finite_or_log(float value, const char* what) const {
    if (std::isfinite(value)) return true;
    log("Slider '", name(), "': ", what, " ", value, " ignored");
    return false;
}

// Halves go to the even neighbour: with bounds 0..10 and whole numbers, 2.5 gives 2 and 3.5 gives
// 4.
float Slider::clamp_value(float value) const {
    float v = clamp(value, min_, max_);
    return whole_numbers_ ? round_half_even(v) : v;
}

void Slider::store(float value, bool notify) {
    if (!finite_or_log(value, "value")) return;
    float v = clamp_value(value);
    if (v == value_) return;
    value_ = v;
    if (notify) on_value_changed.invoke(v);  // may destroy this slider
}

void Slider::set_value(float value) {
    store(value, true);
}
void Slider::set_value_without_notify(float value) {
    store(value, false);
}

// Equal bounds are answered apart, as the range to divide by would be zero.
float Slider::normalized_value() const {
    return min_ == max_ ? 0.0f : inverse_lerp(min_, max_, value_);
}

void Slider::set_normalized_value(float t) {
    // Checked here as well as in store(), so that the log names the normalized value the caller
    // passed.
    if (!finite_or_log(t, "normalized value")) return;
    set_value(lerp(min_, max_, t));
}

void Slider::set_min_value(float min) {
    if (!finite_or_log(min, "min value") || min == min_) return;
    min_ = min;
    // The bound is set first because store() clamps with it: raising the minimum from 0 to 5 moves
    // a value of 2 to 5 and notifies. Listeners may destroy the slider, so this stays the last
    // step.
    store(value_, true);
}

void Slider::set_max_value(float max) {
    if (!finite_or_log(max, "max value") || max == max_) return;
    max_ = max;
    store(value_, true);
}

void Slider::set_whole_numbers(bool whole) {
    if (whole == whole_numbers_) return;
    whole_numbers_ = whole;
    store(value_, true);
}

// With bounds 0..8, a tap a quarter of the way across gives 2 for LeftToRight and 6 for
// RightToLeft.
void Slider::on_tap(glm::vec2 screen_point) {
    glm::vec2 n = normalized_point(screen_point);
    switch (direction) {
        case SliderDirection::LeftToRight:
            set_normalized_value(n.x);
            break;
        case SliderDirection::RightToLeft:
            set_normalized_value(1.0f - n.x);
            break;
        case SliderDirection::BottomToTop:
            set_normalized_value(n.y);
            break;
        case SliderDirection::TopToBottom:
            set_normalized_value(1.0f - n.y);
            break;
    }
}

}  // namespace sp
