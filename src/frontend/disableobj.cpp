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
    // The call dies with this component, so `this` is enough (and needs no allocation).
    invoke("hide", dissabletime, [this] {
        if (obj_) obj_->set_active(false);
    });
}

}  // namespace sp
