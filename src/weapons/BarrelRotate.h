#pragma once
// Spins a gun part (a rotary barrel) about its own z axis while "Fire" is held.
#include "engine/core/component.h"

namespace sp {

class BarrelRotate : public Component {
  public:
    float speed = 0;  // degrees per second

  protected:
    void update() override;
};

}  // namespace sp
