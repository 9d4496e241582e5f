#pragma once
// A flickering lamp: the light on this object varies smoothly between two intensities.
#include "engine/core/component.h"

namespace sp {

class Lightflicker : public Component {
  public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    float randomintensity = 0.0f;  // noise row, picked at start so lamps flicker apart

  protected:
    void start() override;
    void update() override;
};

}  // namespace sp
