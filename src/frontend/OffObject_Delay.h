#pragma once
// Hides its object: `delay` seconds after it is shown, or, with `OtherWorking`, as soon as the
// "Zoom" axis moves (the scope hint that goes away once the player zooms).
#include "engine/core/component.h"

namespace sp {

class OffObject_Delay : public Component {
  public:
    float delay = 0.0f;  // seconds, scaled time
    bool OtherWorking = false;

  protected:
    void on_enable() override;
    void update() override;
};

}  // namespace sp
