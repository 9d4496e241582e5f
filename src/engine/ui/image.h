#pragma once
// A coloured rectangle, optionally showing a named sprite, for the renderer to draw in the
// object's RectTransform. Filled images show only fill_amount of themselves (health bars,
// reload rings).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Component {
  public:
    glm::vec4 color{1.0f};
    std::string sprite;  // empty: a plain coloured rectangle
    ImageType type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Radial360;
    int fill_origin = 0;  // which edge or corner the fill starts from, as the method defines
    bool fill_clockwise = true;
    bool preserve_aspect = false;
    // Whether the image takes touches (and so blocks widgets drawn under it).
    bool raycast_target = true;

    float fill_amount() const { return fill_amount_; }
    // Clamped to 0..1; NaN logs and keeps the current amount.
    void set_fill_amount(float amount);

    bool visible() const { return is_active_and_enabled() && color.w > 0.0f; }

  private:
    float fill_amount_ = 1.0f;
};

}  // namespace sp
