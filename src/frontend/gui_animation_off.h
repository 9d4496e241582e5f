#pragma once
// Plays the panel's "out" animation each time it is hidden.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/uianim/ui_animation.h"

namespace sp {

class gui_animation_off : public Component {
  protected:
    void on_disable() override;
};

}  // namespace sp
