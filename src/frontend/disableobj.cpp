#include "frontend/disableobj.h"

#include "engine/core/game_object.h"

namespace sp {

void disableobj::start() {
    obj_ = Ref<GameObject>(game_object());
    // The first showing came before start remembered the object.
    schedule();
}

void disableobj::on_enable() {
    if (obj_) schedule();
}

void disableobj::schedule() {
    Ref<GameObject> target = obj_;
    invoke("hide", dissabletime, [target] {
        if (target) target->set_active(false);
    });
}

}  // namespace sp
