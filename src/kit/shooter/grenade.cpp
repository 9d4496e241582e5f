/*
 * A fuse set in start() and, if enabled, a first contact both lead to explode(), which runs its
 * body once.
 */
#include "kit/shooter/grenade.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/util/log.h"

namespace sp::shooter {

void Grenade::start() {
    float fuse = fuse_time;
    if (!std::isfinite(fuse) || fuse < 0.0f) {
        log("Grenade '", name(), "': bad fuse time ", fuse_time, ", exploding at once");
        fuse = 0.0f;
    }
    invoke("explode", fuse, [this] { explode(); });
}

void Grenade::on_collision_enter(const Collision& /*collision*/) {
    if (explode_on_contact) explode();
}

void Grenade::explode() {
    if (exploded_) return;
    // Set before anything is created or destroyed, so a further contact or direct call cannot make
    // a second blast.
    exploded_ = true;
    cancel_invoke("explode");
    if (explosion) blast_ = scene().instantiate(explosion, transform().position());
    scene().destroy(game_object());
}

}  // namespace sp::shooter
