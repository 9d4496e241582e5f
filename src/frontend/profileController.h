#pragma once
// The first-run profile panel: on the very first run it grows in with a pulsing hint, then
// settles at `_pos`; Done sends it to `_backPos`. On later runs it only hides its done button.
// What would open over it on the first run (`_next`) waits until it has left.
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
    Ref<GameObject> _next;     // switched off while the first-run panel is up, on once it left

    void Done();

  protected:
    void on_enable() override;
};

}  // namespace sp
