#include "player/LadderVolume.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "player/playercontroller.h"

namespace sp {

namespace {

constexpr float kTowardsRungs = 0.5f;  // cosine between the move input and the ladder's facing

playercontroller* player_of(Collider& other) {
    return other.game_object().get_component_in_parent<playercontroller>();
}

}  // namespace

glm::vec3 LadderVolume::ladder_point(glm::vec3 position) const {
    const Transform& t = transform();
    const glm::vec3 up = t.up();
    const glm::vec3 base = t.position() - t.forward() * standoff;
    return base + up * glm::dot(position - base, up);
}

glm::vec3 LadderVolume::pull_point(glm::vec3 position, bool climbing_down) const {
    const Transform& t = transform();
    const float along = glm::dot(position - t.position(), t.up());
    // Feet at the top, unless on the way down: over the edge instead of up into the air.
    if (height > 0.0f && !climbing_down && along >= height)
        return t.position() + t.up() * height + t.forward() * roof_step;
    return ladder_point(position);
}

// Standing in the volume and walking at the rungs: a climb's worth of lift takes the body off
// the ground, and the ladder step does the rest.
void LadderVolume::take_off_ground(playercontroller& player) const {
    if (!player.controller || !player.controller->is_grounded() || !player.canclimb) return;
    if (glm::dot(player.targetDirection, transform().forward()) < kTowardsRungs) return;
    player.moveDirection.y = std::max(player.moveDirection.y, player.climbspeed);
}

void LadderVolume::put_on(playercontroller& player) {
    player.climbladder = true;
    player.ladderposition = ladder_point(player.transform().position());
    player.ladderforward = transform().forward();
    player.climbdirection = transform().up();
}

void LadderVolume::update() {
    if (!climber_) return;
    const bool climbing_down = input().get_axis_raw("Vertical") < 0.0f;
    climber_->ladderposition = pull_point(climber_->transform().position(), climbing_down);
    take_off_ground(*climber_);
}

void LadderVolume::on_trigger_enter(Collider& other) {
    playercontroller* player = player_of(other);
    if (!player) return;
    climber_ = player;
    put_on(*player);
}

void LadderVolume::on_trigger_exit(Collider& other) {
    playercontroller* player = player_of(other);
    if (!player || climber_.get() != player) return;
    player->climbladder = false;
    climber_.reset();
}

// A ladder switched off lets go of its climber.
void LadderVolume::on_disable() {
    if (climber_) climber_->climbladder = false;
    climber_.reset();
}

}  // namespace sp
