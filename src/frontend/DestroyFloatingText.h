#pragma once
// Removes a floating label (a kill or score pop-up) `destroyTime` seconds after it starts.
#include "engine/core/component.h"

namespace sp {

class DestroyFloatingText : public Component {
  public:
    float destroyTime = 1.0f;  // seconds, scaled time

  protected:
    void start() override;
};

}  // namespace sp
