#pragma once
// Animates the crosshair from the touch controls: firing, standing still or moving.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class CrosshairAnimation : public Component {
  public:
    static constexpr const char* kFiring = "CrosshairRevFire";
    static constexpr const char* kStill = "CrosshairRev";
    static constexpr const char* kMoving = "CrossHair";

  protected:
    void start() override;
    void update() override;

  private:
    Ref<Animator> anim;
};

}  // namespace sp
