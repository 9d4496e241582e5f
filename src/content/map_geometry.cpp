/*
 * Answers whether a body can stand at a point of a map. The box tests first move the point into
 * the box's own frame with to_box_space, so a turned box can be compared by its half extents
 * alone. Nothing here keeps state.
 */
#include "content/map_geometry.h"

#include <cmath>

namespace sp {

// Yaw 0 gives +Z and yaw 90 gives +X, the same turn that to_box_space undoes.
glm::vec3 yaw_direction(float yaw_degrees) {
    const float r = glm::radians(yaw_degrees);
    return {std::sin(r), 0.0f, std::cos(r)};
}

glm::vec3 to_box_space(const MapBox& box, glm::vec3 p) {
    // Undo the yaw: rotating by -yaw about +Y.
    const glm::vec3 d = p - box.center;
    const float r = glm::radians(box.yaw);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {d.x * c - d.z * s, d.y, d.x * s + d.z * c};
}

bool column_hits_box(const MapBox& box, glm::vec3 feet, float clearance, float height) {
    const glm::vec3 local = to_box_space(box, feet);
    const glm::vec3 half = box.size * 0.5f;
    // Feet up to 1 mm below the top still count as standing on it, so rounding in to_box_space
    // does not make a box block its own top.
    constexpr float kTouch = 1e-3f;
    if (local.y >= half.y - kTouch || local.y + height <= -half.y) return false;
    return std::abs(local.x) < half.x + clearance && std::abs(local.z) < half.z + clearance;
}

std::optional<size_t> blocking_box(const MapData& map, glm::vec3 feet, float clearance,
                                   float height) {
    for (size_t i = 0; i < map.boxes.size(); ++i)
        if (column_hits_box(map.boxes[i], feet, clearance, height)) return i;
    return std::nullopt;
}

bool inside_walls(const MapData& map, glm::vec3 point, float margin) {
    return std::abs(point.x) <= map.width * 0.5f - margin &&
           std::abs(point.z) <= map.depth * 0.5f - margin;
}

// No clearance is used: the centre of the feet has to be over the box top itself.
bool on_surface(const MapData& map, glm::vec3 feet, float tolerance) {
    if (std::abs(feet.y) <= tolerance) return true;
    for (const MapBox& box : map.boxes) {
        const glm::vec3 local = to_box_space(box, feet);
        const glm::vec3 half = box.size * 0.5f;
        if (std::abs(local.x) <= half.x && std::abs(local.z) <= half.z &&
            std::abs(local.y - half.y) <= tolerance)
            return true;
    }
    return false;
}

}  // namespace sp
