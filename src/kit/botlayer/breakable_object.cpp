/*
 * Wears down hit points through one path for direct calls and messages, then swaps the object for
 * its debris.
 */
#include "kit/botlayer/breakable_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/log.h"

namespace sp::botlayer {

void BreakableObject::apply_damage(float amount) {
    if (done_) return;
    // A NaN would turn the hit points into NaN, which fails the `> 0` test and breaks the object
    // at once.
    if (!std::isfinite(amount)) {
        log("BreakableObject '", name(), "': ignored non-finite damage");
        return;
    }
    hit_points -= amount;
    if (hit_points > 0) return;
    done_ = true;
    if (broken) scene().instantiate(broken, transform().position(), transform().rotation());
    scene().destroy(game_object());
}

bool BreakableObject::on_message(const Message& message) {
    if (!message.is("Damage")) return false;
    apply_damage(message.as_float());
    return true;
}

}  // namespace sp::botlayer
