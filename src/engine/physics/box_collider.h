#pragma once
// An oriented box collider. size is the full local edge length on each axis (scaled by the
// object's lossy scale).
#include "engine/physics/collider.h"

namespace sp {

class BoxCollider : public Collider {
  public:
    glm::vec3 size() const { return size_; }
    void set_size(glm::vec3 size);

  protected:
    geom::Shape make_world_shape() const override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace sp
