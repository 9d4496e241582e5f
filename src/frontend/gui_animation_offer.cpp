/*
 * Looks the animation up at each enable and plays its out part at disable, so one added in between
 * is missed.
 */
#include "frontend/gui_animation_offer.h"

#include "engine/core/game_object.h"

namespace sp {

using uianim::UiAnimation;

void gui_animation_offer::on_enable() {
    animation_ = Ref<UiAnimation>(get_component<UiAnimation>());
}

void gui_animation_offer::on_disable() {
    if (animation_) animation_->play(UiAnimation::kOut);
}

}  // namespace sp
