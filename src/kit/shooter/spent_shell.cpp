/*
 * Moves a thrown case by hand, without the physics step: launch casts one ray down to fix the
 * resting height, then update moves and turns the object each frame until it reaches that height.
 */
#include "kit/shooter/spent_shell.h"

#include "engine/core/engine.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/util/mathf.h"

namespace sp::shooter {

namespace {
constexpr float kGroundSearch = 50.0f;  // metres below the port
}

void SpentShell::launch(glm::vec3 velocity, glm::vec3 spin) {
    velocity_ = velocity;
    spin_ = spin;
    const glm::vec3 from = transform().position();
    const auto ground = Physics::raycast(from, glm::vec3(0, -1, 0), kGroundSearch,
                                         1u << kDefaultLayer, QueryTriggers::Ignore);
    // With no ground within 50 m, the case stops 50 m below the port instead of falling without
    // end.
    rest_height_ = ground ? ground->point.y : from.y - kGroundSearch;
    resting_ = false;
}

void SpentShell::update() {
    if (resting_) return;
    const float dt = time().delta_time();
    velocity_.y -= gravity * dt;
    Transform& t = transform();
    glm::vec3 p = t.position() + velocity_ * dt;
    if (p.y <= rest_height_) {
        p.y = rest_height_;
        resting_ = true;
    }
    t.set_position_and_rotation(p, euler_to_quat(spin_ * dt) * t.rotation());
}

}  // namespace sp::shooter
