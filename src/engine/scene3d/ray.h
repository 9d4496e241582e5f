#pragma once
// A half-line in world space: origin plus a unit direction.
#include <glm/glm.hpp>

namespace sp {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 get_point(float distance) const { return origin + direction * distance; }
};

}  // namespace sp
