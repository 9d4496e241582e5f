#pragma once
// Plays the panel's "out" animation each time it is hidden; the animation is looked up when
// the panel is shown.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/uianim/ui_animation.h"

namespace sp {

class gui_animation_offer : public Component {
  protected:
    void on_enable() override;
    void on_disable() override;

  private:
    Ref<uianim::UiAnimation> animation_;
};

}  // namespace sp
