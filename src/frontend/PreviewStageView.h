#pragma once
// Sits on the gun preview stage, which stands in a room of its own away from the menu's yard:
// while the stage shows, the stage's own camera films it and the yard's camera rests, so the
// soldier and the yard's crates never show behind the gun screens.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class Camera;

class PreviewStageView : public Component {
  public:
    Ref<Camera> yard_camera;

  protected:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace sp
