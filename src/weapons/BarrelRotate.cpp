/*
 * Composes a small local z turn each frame the button is held; at speed 360, a 0.02 s frame adds
 * 7.2 degrees.
 */
#include "weapons/BarrelRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"

namespace sp {

void BarrelRotate::update() {
    if (!input().get_button("Fire")) return;
    const float degrees = speed * time().delta_time();
    transform().set_local_rotation(transform().local_rotation() *
                                   glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

}  // namespace sp
