#pragma once
// A decorative turn about the vertical axis whose speed follows a curve of time (the menu's
// spinning pick-ups and props). Pitch and roll are held at 0.
#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"

namespace sp {

class Rotator : public Component {
  public:
    AnimationCurve curve;  // degrees per frame at a time, times `speed`
    float speed = 1.0f;
    float time = 0.0f;  // seconds since the turning began

  protected:
    void update() override;
};

}  // namespace sp
