/*
 * Gives a panel an entry and an exit clip for one of its elements, then adds the components that
 * trigger them. Both clips move the same rect by an offset from its home: by default it drops in
 * from 600 units above in 0.3 seconds and leaves the same way in 0.2.
 */
#include "scenes/panel_slides.h"

#include "engine/ui/rect_transform.h"
#include "frontend/gui_animation_off.h"
#include "frontend/gui_animation_offer.h"
#include "frontend/gui_animations_player.h"

namespace sp {

using uianim::Clip;
using uianim::Direction;
using uianim::UiAnimation;

UiAnimation& slide_panel(GameObject& panel, GameObject& element, const Slide& slide) {
    auto& animation = panel.add_component<UiAnimation>();
    const Ref<RectTransform> rect(element.get_component<RectTransform>());
    Clip in{.name = std::string(UiAnimation::kIn),
            .direction = Direction::In,
            .duration = slide.in_seconds,
            .ease = tween::Ease::OutQuad,
            .tracks = {{.element = rect, .offset = slide.from}}};
    Clip out{.name = std::string(UiAnimation::kOut),
             .direction = Direction::Out,
             .duration = slide.out_seconds,
             .ease = tween::Ease::InQuad,
             .tracks = {{.element = rect, .offset = slide.to}}};
    // Both clips are registered before the triggers are added, so a trigger finds them already
    // there.
    animation.add(std::move(in));
    animation.add(std::move(out));
    panel.add_component<gui_animations_player>();
    if (slide.look_up_when_hidden)
        panel.add_component<gui_animation_off>();
    else
        panel.add_component<gui_animation_offer>();
    return animation;
}

}  // namespace sp
