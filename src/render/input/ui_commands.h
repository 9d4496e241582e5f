#pragma once
// What the keys and pad buttons do to the interface: press a named button, pick a gun slot,
// go back, and walk a keyboard focus over the widgets on screen. The focused widget is tinted
// so the renderer shows it like any widget.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace sp {
class Scene;
}  // namespace sp

namespace sp::render {

// Clicks the active, interactable button on the first active object of that name.
bool click_named(const Scene& scene, std::string_view name);
// The gun buttons under "GunButtons", in order; slot is 0-based.
int gun_slot_count(const Scene& scene);
bool click_gun_slot(const Scene& scene, int slot);
// Clicks the first visible "back" button (resume, back, close).
bool press_back(const Scene& scene);

class UiFocus {
  public:
    // How the focused widget shows: dark colours lighten, light ones darken, alpha stays.
    static glm::vec4 highlight(glm::vec4 color);

    // Moves to the next (+1) or previous (-1) widget a touch could reach, in reading order
    // (top to bottom, then left to right), wrapping round.
    void step(const Scene& scene, int direction);
    // Taps the focused widget in its middle; false when nothing is focused.
    bool accept();
    void clear();
    Selectable* focused() const { return focused_.get(); }

  private:
    void set(Selectable* s);

    Ref<Selectable> focused_;
    glm::vec4 saved_color_{1.0f};
    bool tinted_ = false;
};

}  // namespace sp::render
