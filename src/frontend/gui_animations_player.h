#pragma once
// Plays the panel's "in" animation (its UiAnimation) each time the panel is shown.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/uianim/ui_animation.h"

namespace sp {

class gui_animations_player : public Component {
  protected:
    void awake() override;
    void on_enable() override;

  private:
    Ref<uianim::UiAnimation> animation_;
};

}  // namespace sp
