/*
 * Turns a limb by one shortest-arc rotation, laid in world space over the local rotation saved in
 * awake. Restoring that rotation first in every late update keeps turns from adding up over
 * frames.
 */
#include "engine/anim/limb_aim.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace sp {

namespace {

// The shortest turn that takes direction u onto direction v (both unit length).
glm::quat turn_between(glm::vec3 u, glm::vec3 v) {
    const float c = glm::dot(u, v);
    // Near-opposite directions leave both 1 + c and the cross product near zero, too little to
    // normalise, so a half turn about a perpendicular axis is used.
    if (c < -0.9999f) {
        glm::vec3 side = glm::cross(u, glm::vec3(1.0f, 0.0f, 0.0f));
        if (glm::dot(side, side) < 1e-6f) side = glm::cross(u, glm::vec3(0.0f, 1.0f, 0.0f));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(side));
    }
    const glm::vec3 w = glm::cross(u, v);
    return glm::normalize(glm::quat(1.0f + c, w.x, w.y, w.z));
}

}  // namespace

void LimbAim::awake() {
    rest_ = transform().local_rotation();
}

void LimbAim::late_update() {
    Transform& limb = transform();
    limb.set_local_rotation(rest_);
    if (!target) return;
    const glm::vec3 to = target->transform().position() - limb.position();
    const float length = glm::length(to);
    // The negated test also catches a NaN length.
    if (!(length > 1e-4f) || !std::isfinite(length)) return;
    const glm::quat rest_world = limb.rotation();
    const glm::vec3 along = glm::normalize(rest_world * axis);
    limb.set_rotation(turn_between(along, to / length) * rest_world);
}

}  // namespace sp
