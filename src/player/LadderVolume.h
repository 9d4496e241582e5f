#pragma once
// A ladder: a trigger volume whose up axis is the climbing direction and whose forward axis is
// the way a climber faces (towards the rungs). A player body entering it is put on the ladder
// (climbladder, ladderposition, ladderforward, climbdirection) and taken off when it leaves.
// While the body is inside, ladderposition follows it up and down the ladder line, so the
// pull only holds the body against the rungs and never against the climb. A body standing in
// the volume is lifted onto the ladder when its move input points at the rungs, and one whose
// feet reach the top of the rungs steps forward onto the roof unless it is climbing down.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class playercontroller;

class LadderVolume : public Component {
  public:
    // How far in front of the rungs (against forward) the climber is held, in units.
    float standoff = 0.4f;
    // Height of the rungs above the volume's origin; 0: no roof to step onto.
    float height = 0.0f;
    // How far past the rungs the climber is drawn at the top, in units.
    float roof_step = 1.0f;

    bool occupied() const { return static_cast<bool>(climber_); }
    // The point on the ladder line level with `position`.
    glm::vec3 ladder_point(glm::vec3 position) const;
    // Where a climber at `position` is pulled: the ladder line, or past the rungs onto the roof
    // once its feet reach the top, unless it is climbing down.
    glm::vec3 pull_point(glm::vec3 position, bool climbing_down) const;

  protected:
    void update() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_exit(Collider& other) override;
    void on_disable() override;

  private:
    void put_on(playercontroller& player);
    void take_off_ground(playercontroller& player) const;

    Ref<playercontroller> climber_;
};

}  // namespace sp
