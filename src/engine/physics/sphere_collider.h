#pragma once
// A sphere collider; the radius scales with the largest axis of the object's lossy scale.
#include "engine/physics/collider.h"

namespace sp {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void set_radius(float radius);

  protected:
    geom::Shape make_world_shape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace sp
