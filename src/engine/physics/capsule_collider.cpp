/*
 * Builds a world-space capsule from the stored sizes, axis and transform; setters store the new
 * value before calling shape_changed(), and no derived shape is kept here.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/util/log.h"

namespace sp {

void CapsuleCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    height_ = height;
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    // make_world_shape() indexes vectors with direction_, so it must stay within 0..2.
    if (axis < 0 || axis > 2) {
        log("CapsuleCollider on '", name(), "': direction ", axis, " is not 0..2; kept ",
            direction_);
        return;
    }
    direction_ = axis;
    shape_changed();
}

geom::Shape CapsuleCollider::make_world_shape() const {
    const Transform& t = transform();
    const glm::vec3 s = glm::abs(t.lossy_scale());
    const int a = direction_;
    // The larger of the two cross scales keeps the section round; direction 1 compares Z and X.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    // A negative or NaN height is degenerate; a short one leaves a sphere.
    const float r = height_ >= 0.0f ? radius_ * across : -1.0f;
    // At scale 1 and radius 0.5, height 2 gives 0.5; height 0.6 gives -0.2, clamped to 0.
    const float half = std::max(0.0f, height_ * s[a] * 0.5f - r);
    glm::vec3 local_axis(0.0f);
    local_axis[a] = 1.0f;
    // Rotated but not scaled, so it stays unit length: half already includes the scale.
    const glm::vec3 axis = t.rotation() * local_axis;
    const glm::vec3 c = t.transform_point(center());
    return geom::Capsule{c - axis * half, c + axis * half, r};
}

}  // namespace sp
