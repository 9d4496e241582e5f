#pragma once
// Panels that slide: their prepared "in" and "out" animations for the interface animation
// service, and the triggers that play them when the panel is shown and hidden.
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "kit/uianim/ui_animation.h"

namespace sp {

struct Slide {
    glm::vec2 from{0.0f, 600.0f};  // canvas units from home where the element comes in
    glm::vec2 to{0.0f, 600.0f};    // and where it leaves to
    float in_seconds = 0.3f;
    float out_seconds = 0.2f;
    // Which trigger plays the out: one that takes the animation each time the panel is shown,
    // or one that looks it up when the panel is hidden.
    bool look_up_when_hidden = false;
};

// `element` slides in each time `panel` is shown; the panel's close() slides it out first.
uianim::UiAnimation& slide_panel(GameObject& panel, GameObject& element, const Slide& slide = {});

}  // namespace sp
