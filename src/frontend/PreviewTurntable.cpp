/*
 * Adds each frame's share of the turn to a stored yaw, which fmod keeps small: 359.5 plus 1 gives
 * 0.5.
 */
#include "frontend/PreviewTurntable.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace sp {

void PreviewTurntable::update() {
    yaw_ = std::fmod(yaw_ + degrees_per_second * time().delta_time(), 360.0f);
    transform().set_local_euler_angles({0.0f, yaw_, 0.0f});
}

}  // namespace sp
