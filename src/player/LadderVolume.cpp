#include "player/LadderVolume.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "player/playercontroller.h"

namespace sp {

namespace {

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

void LadderVolume::put_on(playercontroller& player) {
    player.climbladder = true;
    player.ladderposition = ladder_point(player.transform().position());
    player.ladderforward = transform().forward();
    player.climbdirection = transform().up();
}

void LadderVolume::update() {
    if (climber_) climber_->ladderposition = ladder_point(climber_->transform().position());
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
