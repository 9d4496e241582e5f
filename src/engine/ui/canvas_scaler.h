#pragma once
// Sizes a canvas for the screen. In ScaleWithScreenSize mode the canvas is laid out at
// reference_resolution and scaled to the screen, matching the screen's width (0), its height
// (1) or a blend between them in log space, so that a 2x wider and 2x shorter screen with
// match 0.5 keeps scale 1. ConstantPixelSize uses constant_scale_factor.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
  public:
    CanvasScaleMode ui_scale_mode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 reference_resolution{800.0f, 600.0f};
    float match_width_or_height = 0.0f;  // clamped to 0..1 when used
    float constant_scale_factor = 1.0f;

    // Screen pixels per canvas unit for the engine's current screen size. Always positive
    // and finite: bad settings log once and give 1.
    float scale_factor() const;

    // The ScaleWithScreenSize formula; 0 when any input is unusable.
    static float scale_for(glm::vec2 screen, glm::vec2 reference, float match);

  private:
    float fallback(const char* why) const;
    mutable bool warned_ = false;
};

}  // namespace sp
