/*
 * Reads the current yaw back and adds the curve's value times `speed`, a step per frame that delta
 * time does not scale.
 */
#include "frontend/Rotator.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace sp {

void Rotator::update() {
    time += scene().engine().time().delta_time();
    const float yaw = transform().euler_angles().y + curve.evaluate(time) * speed;
    transform().set_euler_angles({0.0f, yaw, 0.0f});
}

}  // namespace sp
