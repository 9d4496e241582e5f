#include "scenes/hud/hides_while_shown.h"

namespace sp {

void HidesWhileShown::on_enable() {
    if (target) target->set_active(false);
}

// Not while the scene is torn down: the target may be going too.
void HidesWhileShown::on_disable() {
    if (target && !destroying()) target->set_active(true);
}

}  // namespace sp
