#pragma once
// Keeps another object off the screen while its own object is on it: the first match's
// cutscene takes the whole screen, and the status widgets come back as the match left them.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace sp {

class HidesWhileShown : public Component {
  public:
    Ref<GameObject> target;

  protected:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace sp
