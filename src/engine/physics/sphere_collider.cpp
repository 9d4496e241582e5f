/*
 * Turns a local centre and radius into the world-space sphere used for collision.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace sp {

void SphereCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

geom::Shape SphereCollider::make_world_shape() const {
    const Transform& t = transform();
    // Mirrored axes count by size: scale (-3, 1, 2) with radius 0.5 gives 1.5.
    const glm::vec3 s = glm::abs(t.lossy_scale());
    return geom::Sphere{t.transform_point(center()), radius_ * std::max({s.x, s.y, s.z})};
}

}  // namespace sp
