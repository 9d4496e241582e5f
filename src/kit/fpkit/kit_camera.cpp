/*
 * Sums recoil kicks and drops non-finite ones, since a NaN would survive every later addition.
 */
#include "kit/fpkit/kit_camera.h"

#include <cmath>

#include "engine/util/log.h"

namespace sp::fpkit {

void KitCamera::kick(glm::vec2 degrees) {
    if (!std::isfinite(degrees.x) || !std::isfinite(degrees.y)) {
        log("KitCamera: non-finite recoil kick ignored");
        return;
    }
    recoil += degrees;
}

}  // namespace sp::fpkit
