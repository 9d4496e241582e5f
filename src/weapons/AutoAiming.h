#pragma once
// The camera's aim assist. Minimal for now: the lock state that a dying bot releases and the
// live instance; the aiming itself is added on top of this class.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace sp {

class AutoAiming : public Component {
  public:
    static Ref<AutoAiming> ins;  // the live aim assist, set in awake

    bool locked = false;
    bool isworking = true;
    Ref<GameObject> target;

  protected:
    void awake() override { ins = this; }
    void on_destroy() override {
        if (ins.get() == this) ins.reset();
    }
};

inline Ref<AutoAiming> AutoAiming::ins;

}  // namespace sp
