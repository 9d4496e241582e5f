#include "weapons/CrosshairAnimation.h"

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace sp {

void CrosshairAnimation::start() {
    anim = get_component<Animator>();
    if (!anim) log("CrosshairAnimation: no Animator on '", game_object().name(), "'");
}

void CrosshairAnimation::update() {
    if (!anim) return;
    const char* state = input().get_button("Fire")                        ? kFiring
                        : input().get_axis_raw("Joystick Move Y") == 0.0f ? kStill
                                                                          : kMoving;
    // Asking for the state it is already in must not restart it every frame.
    if (!anim->is_in_state(state)) anim->play(state);
}

}  // namespace sp
