#pragma once
// Animates the pieces of a panel into place each time it is shown: one piece after another,
// then, when `_boo` is set, the stars.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace sp {

class GameObject;

class promotionPanel : public Component {
  public:
    std::vector<Ref<GameObject>> objects;    // the pieces, in order
    std::vector<Ref<GameObject>> _pos;       // where each piece goes: position and scale
    std::vector<Ref<GameObject>> _stars;     // optional
    std::vector<Ref<GameObject>> _posStars;  // where each star goes
    bool _boo = false;                       // play the stars

  protected:
    void on_enable() override;

  private:
    Routine bring_in();
    static void tween_to(GameObject& piece, const GameObject& place);
};

}  // namespace sp
