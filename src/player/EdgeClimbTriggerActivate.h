#pragma once
// Switches on a box collider (an edge to climb onto) once anything enters its trigger.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"

namespace sp {

class EdgeClimbTriggerActivate : public Component {
  public:
    Ref<BoxCollider> triggerToActivate;

  protected:
    void on_trigger_enter(Collider& other) override;
};

}  // namespace sp
