#pragma once
// Starts the camera-shake animation; the shaking itself is the animation's.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class CameraShake : public Component {
  public:
    Ref<Animator> CamerShakeAnimator;

    // Sets the trigger "CameraShakeTrigger"; without an animator nothing happens.
    void ShakeCamera();

  private:
    bool warned_ = false;
};

}  // namespace sp
