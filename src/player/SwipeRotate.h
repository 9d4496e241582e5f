#pragma once
// Turns its object about its own up axis by horizontal pointer drags (mouse button 0 and the
// axis "Mouse X"); a released spin decays to about half a degree per frame and keeps going.
#include "engine/core/component.h"

namespace sp {

class SwipeRotate : public Component {
  public:
    float f_difX = 5;   // degrees per frame
    float f_lastX = 0;  // last pointer reading, negated
    int i_direction = 1;

  protected:
    void update() override;
};

}  // namespace sp
