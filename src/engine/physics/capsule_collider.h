#pragma once
// A capsule collider along one local axis (direction 0 = X, 1 = Y, 2 = Z). height is the full
// length including the caps; a height below twice the radius gives a sphere.
#include "engine/physics/collider.h"

namespace sp {

class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    int direction() const { return direction_; }
    void set_direction(int axis);  // outside 0..2 is logged and ignored

  protected:
    geom::Shape make_world_shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace sp
