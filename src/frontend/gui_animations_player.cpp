/*
 * Looks the animation up once, in awake, and plays its in part at each enable; one added later is
 * not noticed.
 */
#include "frontend/gui_animations_player.h"

#include "engine/core/game_object.h"

namespace sp {

using uianim::UiAnimation;

void gui_animations_player::awake() {
    animation_ = Ref<UiAnimation>(get_component<UiAnimation>());
}

void gui_animations_player::on_enable() {
    if (animation_) animation_->play(UiAnimation::kIn);
}

}  // namespace sp
