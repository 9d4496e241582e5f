#pragma once
// The first-run profile panel: on the very first run it grows in with a pulsing hint, then
// settles at `_pos`; Done sends it to `_backPos`. On later runs it only hides its done button.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class GameObject;

class profileController : public Component {
  public:
    Ref<GameObject> _pos;      // target place: position and scale
    Ref<GameObject> _backPos;  // place to return to
    Ref<GameObject> _Dn;       // pulses while the panel waits
    Ref<GameObject> _done;     // the done button

    void Done();

  protected:
    void on_enable() override;
};

}  // namespace sp
