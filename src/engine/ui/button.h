#pragma once
// A push button: click() calls the on_click listeners.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace sp {

class Button : public Selectable {
  public:
    UiEvent<> on_click;

    // Calls the listeners, unless the button is not interactable, disabled or on an inactive
    // object. Returns whether it did. A listener may destroy the button.
    bool click();

  protected:
    void on_tap(glm::vec2 screen_point) override;
};

}  // namespace sp
