/*
 * Passes each shake request to the animator as a trigger; if none is set, only the first request
 * logs.
 */
#include "player/CameraShake.h"

#include "engine/util/log.h"

namespace sp {

void CameraShake::ShakeCamera() {
    if (CamerShakeAnimator) {
        CamerShakeAnimator->set_trigger("CameraShakeTrigger");
        return;
    }
    if (!warned_) log("CameraShake on '", name(), "': no CamerShakeAnimator configured");
    warned_ = true;
}

}  // namespace sp
