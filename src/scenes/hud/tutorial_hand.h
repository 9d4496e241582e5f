#pragma once
// A hand picture that shows a gesture by itself: it glides back and forth between two places
// (a swipe, a stick push) and presses in as it goes (a tap shrinks it). Real time, so the hint
// moves the same whatever the match's time scale.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {

class TutorialHand : public Component {
  public:
    glm::vec2 from{0.0f};  // anchored positions the hand moves between
    glm::vec2 to{0.0f};
    float period = 1.2f;  // seconds there and back
    float press = 0.0f;   // share of its size the hand shrinks at the far end

    // The hand's place and size after `seconds` of showing.
    glm::vec2 position_at(float seconds) const;
    float scale_at(float seconds) const;

  protected:
    void awake() override;
    void on_enable() override;
    void update() override;

  private:
    void apply() const;

    glm::vec2 size_{0.0f};
    float shown_ = 0.0f;
};

}  // namespace sp
