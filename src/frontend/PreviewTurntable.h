#pragma once
// Turns its object about the vertical axis at a steady rate (the gun screens' preview stage).
#include "engine/core/component.h"

namespace sp {

class PreviewTurntable : public Component {
  public:
    float degrees_per_second = 40.0f;  // scaled time

  protected:
    void update() override;

  private:
    float yaw_ = 0.0f;  // kept here: reading angles back from a rotation is not stable
};

}  // namespace sp
