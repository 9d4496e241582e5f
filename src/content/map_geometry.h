#pragma once
// Map-space tests on loaded content: is a standing body clear of every box, and inside the walls.
#include <optional>

#include <glm/glm.hpp>

#include "content/map_data.h"

namespace sp {

// A standing body: a vertical column of this radius and height from the feet up.
inline constexpr float kBodyRadius = 0.5f;
inline constexpr float kBodyHeight = 1.8f;
// Boxes no taller than this are steps the character walks onto, not obstacles.
inline constexpr float kStepHeight = 0.35f;

// Whether the column at `feet` overlaps the box grown by `clearance` sideways. Touching the
// top face (standing on the box) does not count.
bool column_hits_box(const MapBox& box, glm::vec3 feet, float clearance = kBodyRadius,
                     float height = kBodyHeight);
// Index of the first box the column overlaps.
std::optional<size_t> blocking_box(const MapData& map, glm::vec3 feet,
                                   float clearance = kBodyRadius, float height = kBodyHeight);
// Inside the walls with `margin` to spare on every side.
bool inside_walls(const MapData& map, glm::vec3 point, float margin = 0.0f);
// Whether the feet rest on the ground (y = 0) or on the top of a box below them.
bool on_surface(const MapData& map, glm::vec3 feet, float tolerance = 0.05f);

// The box's point `p` in the box's own frame (centre at the origin, unrotated).
glm::vec3 to_box_space(const MapBox& box, glm::vec3 p);
// A yaw in degrees as a unit direction on the ground plane.
glm::vec3 yaw_direction(float yaw_degrees);

}  // namespace sp
