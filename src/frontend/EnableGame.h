#pragma once
// Switches the scene's game root on when created, so a scene can be built with it off.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class GameObject;

class EnableGame : public Component {
  public:
    Ref<GameObject> game;

  protected:
    void awake() override;
};

}  // namespace sp
