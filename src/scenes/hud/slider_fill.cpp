/*
 * Copies the slider's normalized value to the fill each frame, once both references are set.
 */
#include "scenes/hud/slider_fill.h"

namespace sp {

void SliderFill::update() {
    if (slider && fill) fill->set_fill_amount(slider->normalized_value());
}

}  // namespace sp
