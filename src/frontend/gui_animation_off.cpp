/*
 * On disable, looks up this object's UiAnimation and plays its out animation, if there is one.
 */
#include "frontend/gui_animation_off.h"

#include "engine/core/game_object.h"

namespace sp {

using uianim::UiAnimation;

void gui_animation_off::on_disable() {
    if (UiAnimation* animation = get_component<UiAnimation>()) animation->play(UiAnimation::kOut);
}

}  // namespace sp
