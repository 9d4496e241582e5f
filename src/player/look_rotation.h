#pragma once
// The rotation whose forward (+Z) points along a direction, with up as close to `up` as it
// can be. A zero or non-finite direction gives the identity.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sp {

inline glm::quat look_rotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f}) {
    const float len = glm::length(forward);
    if (!(len > 1e-6f) || !std::isfinite(len)) return {1.0f, 0.0f, 0.0f, 0.0f};
    forward /= len;
    // Straight along up has no unique roll: pick another up.
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = {0.0f, 0.0f, 1.0f};
    return glm::quatLookAtLH(forward, up);
}

}  // namespace sp
