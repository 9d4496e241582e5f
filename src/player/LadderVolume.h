#pragma once
// A ladder: a trigger volume whose up axis is the climbing direction and whose forward axis is
// the way a climber faces (towards the rungs). A player body entering it is put on the ladder
// (climbladder, ladderposition, ladderforward, climbdirection) and taken off when it leaves.
// While the body is inside, ladderposition follows it up and down the ladder line, so the
// pull only holds the body against the rungs and never against the climb.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class playercontroller;

class LadderVolume : public Component {
  public:
    // How far in front of the rungs (against forward) the climber is held, in units.
    float standoff = 0.4f;

    bool occupied() const { return static_cast<bool>(climber_); }
    // The point on the ladder line level with `position`.
    glm::vec3 ladder_point(glm::vec3 position) const;

  protected:
    void update() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_exit(Collider& other) override;
    void on_disable() override;

  private:
    void put_on(playercontroller& player);

    Ref<playercontroller> climber_;
};

}  // namespace sp
