/*
 * Sets the fill of an image: infinities clamp to an end, while NaN leaves the amount unchanged.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/util/log.h"
#include "engine/util/mathf.h"

namespace sp {

void Image::set_fill_amount(float amount) {
    if (std::isnan(amount)) {
        log("Image '", name(), "': fill amount NaN ignored, kept ", fill_amount_);
        return;
    }
    fill_amount_ = clamp01(amount);
}

}  // namespace sp
