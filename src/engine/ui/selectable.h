#pragma once
// Base of the widgets a player can touch: Button, Toggle, Slider, Scrollbar, InputField.
// The window front end (through ui_tap) or a test turns a touch into tap().
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {

class RectTransform;

class Selectable : public Component {
  public:
    bool interactable = true;
    // Held under a finger or the mouse right now: the window's devices set it, the renderer
    // draws the pressed look.
    bool pressed = false;

    // Interactable, enabled and on an active object: only then does a touch do anything.
    bool is_interactable() const { return interactable && is_active_and_enabled(); }

    // A touch at a screen point (pixels, bottom-left origin) inside the widget. Returns
    // whether the widget reacted; does nothing when not interactable.
    bool tap(glm::vec2 screen_point);

  protected:
    virtual void on_tap(glm::vec2 screen_point) = 0;
    // Where a screen point lies across this object's RectTransform (0..1 each axis, clamped);
    // the middle when there is no RectTransform.
    glm::vec2 normalized_point(glm::vec2 screen_point) const;
};

}  // namespace sp
