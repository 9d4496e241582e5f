#pragma once
// The first-person kit's look input: this frame's look deltas from the touch-input layer
// ("Mouse X" / "Mouse Y"), which a finger dragged on the look area or on a sharing control
// drives. Read on demand, so the readers never depend on update order.
#include <string>

#include "engine/core/component.h"

namespace sp::fpkit {

class LookInput : public Component {
  public:
    std::string horizontal_axis = "Mouse X";
    std::string vertical_axis = "Mouse Y";
    float scale = 1.0f;         // multiplies both deltas
    bool input_enabled = true;  // false: both deltas read 0 (menus, cutscenes)

    float look_x() const;
    float look_y() const;
};

}  // namespace sp::fpkit
