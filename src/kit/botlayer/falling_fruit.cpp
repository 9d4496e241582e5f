/*
 * Starts a hanging object falling on its first hit, whatever the damage, and schedules its
 * removal; falling_ makes later hits do nothing.
 */
#include "kit/botlayer/falling_fruit.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"

namespace sp::botlayer {

void FallingFruit::apply_damage(float /*amount*/) {
    if (falling_) return;
    falling_ = true;
    Rigidbody* body = get_component<Rigidbody>();
    if (!body) body = &game_object().add_component<Rigidbody>();
    // A body that was already there may be kinematic or asleep.
    body->set_kinematic(false);
    body->set_use_gravity(true);
    body->wake_up();
    scene().destroy(game_object(), remove_delay);
}

bool FallingFruit::on_message(const Message& message) {
    if (!message.is("Damage")) return false;
    apply_damage(message.as_float());
    return true;
}

}  // namespace sp::botlayer
