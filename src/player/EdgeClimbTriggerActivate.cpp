/*
 * Enables the configured collider on every entry; nothing here disables it again.
 */
#include "player/EdgeClimbTriggerActivate.h"

namespace sp {

void EdgeClimbTriggerActivate::on_trigger_enter(Collider& /*other*/) {
    if (triggerToActivate) triggerToActivate->set_enabled(true);
}

}  // namespace sp
