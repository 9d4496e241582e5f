/*
 * Replaces the object with its explosion on the first shot or trigger contact.
 */
#include "kit/botlayer/mine_object.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace sp::botlayer {

void MineObject::set_off() {
    if (done_) return;
    // Set before anything is created, so damage from the explosion cannot set it off again.
    done_ = true;
    glm::vec3 at = transform().position();
    scene().destroy(game_object());
    if (explosion) scene().instantiate(explosion, at);
}

bool MineObject::on_message(const Message& message) {
    if (!message.is("Damage")) return false;
    set_off();
    return true;
}

void MineObject::on_trigger_enter(Collider&) {
    set_off();
}

}  // namespace sp::botlayer
