#pragma once
// The root of a screen-space overlay UI: everything under it is drawn over the 3D view, in
// hierarchy order (later siblings and children on top). Root canvases draw in ascending
// sort_order, equal orders in creation order; a canvas nested in another draws as part of it.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {

class Canvas final : public Component {
  public:
    int sort_order = 0;

    // True when no Canvas sits above this one.
    bool is_root() const;
    Canvas& root_canvas();
    const Canvas& root_canvas() const;

    // Canvas units per screen pixel come from the root canvas's CanvasScaler (1 without one).
    float scale_factor() const;
    // The screen size in canvas units.
    glm::vec2 size() const;
    glm::vec2 screen_size() const;
};

}  // namespace sp
