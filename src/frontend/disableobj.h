#pragma once
// Hides its object `dissabletime` seconds after each time it is shown.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class disableobj : public Component {
  public:
    float dissabletime = 1.0f;  // seconds, scaled time

  protected:
    void start() override;
    void on_enable() override;

  private:
    void schedule();
    Ref<GameObject> obj_;  // remembered at start
};

}  // namespace sp
