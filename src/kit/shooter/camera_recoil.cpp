#include "kit/shooter/camera_recoil.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"

namespace sp::shooter {

void CameraRecoil::kick(float r) {
    float degrees = r * time().delta_time() * kick_scale;
    if (!std::isfinite(degrees)) {
        log("CameraRecoil '", name(), "': non-finite kick ignored");
        return;
    }
    total_ += degrees;
    if (apply_to_local_pitch) {
        // Positive pitch looks down, so raising the view is a negative turn about local X.
        transform().rotate(glm::vec3(1, 0, 0), -degrees, Space::Self);
        return;
    }
    pending_ += degrees;
}

float CameraRecoil::take_pending() {
    float taken = pending_;
    pending_ = 0.0f;
    return taken;
}

}  // namespace sp::shooter
