#pragma once
// Camera recoil. kick(r) raises the camera's vertical look angle by r x frame time (scaled) x
// kick_scale degrees. The raise is kept as pending pitch that a look component takes each
// frame (take_pending) and folds into its own pitch, so a look that rewrites the camera's
// rotation does not erase the kick. With apply_to_local_pitch the component instead turns its
// own object's local rotation up at once and nothing is left pending.
#include "engine/core/component.h"

namespace sp::shooter {

class CameraRecoil : public Component {
  public:
    float kick_scale = 20.0f;
    bool apply_to_local_pitch = false;

    // Non-finite kicks are logged and ignored.
    void kick(float r);

    // Degrees raised by kicks not yet taken by a look component (positive is up).
    float pending() const { return pending_; }
    // Returns the pending degrees and clears them.
    float take_pending();
    // Degrees raised by every kick so far.
    float total() const { return total_; }

  private:
    float pending_ = 0.0f;
    float total_ = 0.0f;
};

}  // namespace sp::shooter
