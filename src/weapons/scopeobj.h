#pragma once
// Hands the scene's two scope overlays to the match director once, at start.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace sp {

class scopeobj : public Component {
  public:
    Ref<GameObject> sniper1scoper;
    Ref<GameObject> sniper2scope;

  protected:
    void start() override;
};

}  // namespace sp
