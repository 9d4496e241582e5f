#pragma once
// A slider's fill image follows its value, whether a drag, a stepper or the saved setting moved
// it. Shared by the menu's and the match's settings.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace sp {

class SliderFill : public Component {
  public:
    Ref<Slider> slider;
    Ref<Image> fill;

  protected:
    void update() override;
};

}  // namespace sp
