#pragma once
// The team deathmatch pointer in the menu: offered, 2.5 s after its object is shown, until the
// player first starts a team deathmatch from the line-up panel.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class GameObject;

class tdmmatchtutorial : public Component {
  public:
    Ref<GameObject> tutorialimg;

  protected:
    void on_enable() override;
};

}  // namespace sp
