/*
 * Subtracts damage from a hit point count and, once it reaches 0, swaps the object for its
 * explosion; on_message only feeds apply_damage.
 */
#include "kit/botlayer/explosive_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/log.h"

namespace sp::botlayer {

void ExplosiveObject::apply_damage(float amount) {
    if (done_) return;
    // A NaN would make the `> 0` test below false and set off the explosion at once.
    if (!std::isfinite(amount)) {
        log("ExplosiveObject '", name(), "': ignored non-finite damage");
        return;
    }
    hit_points -= amount;
    if (hit_points > 0) return;
    // Marked first: the explosion's own "Damage" may reach this object again.
    done_ = true;
    glm::vec3 at = transform().position();
    scene().destroy(game_object());
    if (explosion) scene().instantiate(explosion, at);
}

bool ExplosiveObject::on_message(const Message& message) {
    if (!message.is("Damage")) return false;
    apply_damage(message.as_float());
    return true;
}

}  // namespace sp::botlayer
