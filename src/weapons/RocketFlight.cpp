/*
 * Checks the settings and arms a fuse at start, then advances the rocket by one swept step per
 * physics tick. The fuse, a sweep hit and a physics contact all end in explode(), which acts once.
 */
#include "weapons/RocketFlight.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/util/log.h"

namespace sp {

void RocketFlight::start() {
    if (!std::isfinite(speed) || speed < 0.0f) {
        log("RocketFlight '", name(), "': bad speed ", speed, ", it stays where it is");
        speed = 0.0f;
    }
    if (!std::isfinite(radius) || radius < 0.0f) {
        log("RocketFlight '", name(), "': bad radius ", radius, ", using a ray");
        radius = 0.0f;
    }
    float fuse = lifetime;
    if (!std::isfinite(fuse) || fuse < 0.0f) {
        log("RocketFlight '", name(), "': bad lifetime ", lifetime, ", exploding at once");
        fuse = 0.0f;
    }
    invoke("explode", fuse, [this] { explode(); });
}

void RocketFlight::fixed_update() {
    if (exploded_) return;
    const glm::vec3 from = transform().position();
    const glm::vec3 direction = transform().forward();
    const float distance = speed * time().delta_time();
    // Written as a negation so that a NaN distance also stops here; a rocket with zero speed stays
    // put until its fuse or a contact.
    if (!(distance > 0.0f)) return;
    auto& world = scene().system<PhysicsWorld>();
    const auto hit =
        radius > 0.0f
            ? world.sphere_cast(from, radius, direction, distance, mask, QueryTriggers::Ignore)
            : world.raycast(from, direction, distance, mask, QueryTriggers::Ignore);
    if (!hit) {
        transform().set_position(from + direction * distance);
        return;
    }
    // Stopping at the hit distance puts the blast where the sweep touched: of a 0.8 step with a
    // hit at 0.3, only 0.3 is travelled.
    transform().set_position(from + direction * hit->distance);
    explode();
}

void RocketFlight::on_collision_enter(const Collision& /*collision*/) {
    explode();
}

void RocketFlight::explode() {
    if (exploded_) return;
    // Set before the blast is created, so a later call returns early.
    exploded_ = true;
    cancel_invoke("explode");
    if (explosion) blast_ = scene().instantiate(explosion, transform().position());
    scene().destroy(game_object());
}

}  // namespace sp
