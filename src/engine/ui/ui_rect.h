#pragma once
// An axis-aligned rectangle in UI space: origin at the bottom-left, y up (canvas units or
// screen pixels, depending on who made it).
#include <glm/glm.hpp>

namespace sp {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges count as inside; an empty, negative or NaN rectangle contains nothing.
    bool contains(glm::vec2 p) const {
        glm::vec2 hi = max();
        return size.x > 0.0f && size.y > 0.0f && p.x >= min.x && p.y >= min.y && p.x <= hi.x &&
               p.y <= hi.y;
    }
    // Where p lies across the rectangle, 0..1 on each axis (unclamped); 0 on an empty axis.
    glm::vec2 normalized(glm::vec2 p) const {
        return {size.x != 0.0f ? (p.x - min.x) / size.x : 0.0f,
                size.y != 0.0f ? (p.y - min.y) / size.y : 0.0f};
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace sp
