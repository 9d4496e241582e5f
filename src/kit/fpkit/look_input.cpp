/*
 * Reads the two look axes when asked and gives 0 while input or the component is off.
 */
#include "kit/fpkit/look_input.h"

#include <cmath>

#include "engine/core/engine.h"

namespace sp::fpkit {

namespace {

float read(const std::string& axis, float scale, bool on) {
    if (!on) return 0.0f;
    // Scaled before the check, so a non-finite scale also reads as 0.
    const float value = input().get_axis(axis) * scale;
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

float LookInput::look_x() const {
    return read(horizontal_axis, scale, input_enabled && enabled());
}

float LookInput::look_y() const {
    return read(vertical_axis, scale, input_enabled && enabled());
}

}  // namespace sp::fpkit
