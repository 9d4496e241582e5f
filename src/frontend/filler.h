#pragma once
// A fake progress bar: each time it is shown, the image's fill grows to exactly 1.
#include "engine/core/component.h"

namespace sp {

class filler : public Component {
  public:
    float fillSeconds = 1.0f;  // real seconds from empty to full
    bool isfilling = false;

  protected:
    void on_enable() override;
    void update() override;
};

}  // namespace sp
