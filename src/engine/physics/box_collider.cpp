#include "engine/physics/box_collider.h"

#include "engine/core/transform.h"

namespace sp {

void BoxCollider::set_size(glm::vec3 size) {
    size_ = size;
    shape_changed();
}

geom::Shape BoxCollider::make_world_shape() const {
    const Transform& t = transform();
    // A negative size stays negative (degenerate); a mirrored scale does not flip the box.
    return geom::Box{t.transform_point(center()), t.rotation(),
                     size_ * glm::abs(t.lossy_scale()) * 0.5f};
}

}  // namespace sp
