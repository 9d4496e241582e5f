/*
 * Applies the damage first and then passes on the attacker, which may be null; when no
 * playercontroller is found, the hit is logged and has no other effect.
 */
#include "bots/PlayerHitReceiver.h"

#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "player/playercontroller.h"

namespace sp {

void PlayerHitReceiver::receive_damage(float amount, GameObject* attacker, bool /*melee*/) {
    auto* player = game_object().get_component_in_parent<playercontroller>();
    if (!player) {
        log("PlayerHitReceiver: no playercontroller on '", name(), "'");
        return;
    }
    player->Damage(amount);
    if (attacker) player->AttackerDirection(attacker);  // the hit-direction arrow
}

}  // namespace sp
