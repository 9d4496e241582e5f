/*
 * The timer is armed on enable and the axis is polled in update; OtherWorking selects one of them.
 */
#include "frontend/OffObject_Delay.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace sp {

void OffObject_Delay::on_enable() {
    if (OtherWorking) return;
    // The callback runs later, so it checks a Ref in case the object is gone.
    Ref<GameObject> self(game_object());
    invoke("hide", delay, [self] {
        if (self) self->set_active(false);
    });
}

void OffObject_Delay::update() {
    if (OtherWorking && scene().engine().input().get_axis("Zoom") != 0.0f)
        game_object().set_active(false);
}

}  // namespace sp
