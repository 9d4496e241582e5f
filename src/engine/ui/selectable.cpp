/*
 * Passes a touch to the widget's on_tap() only while it is interactable, and gives widgets the
 * touch position as clamped fractions of their on-screen rectangle, scales included.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/mathf.h"

namespace sp {

bool Selectable::tap(glm::vec2 screen_point) {
    if (!is_interactable()) return false;
    on_tap(screen_point);
    return true;
}

glm::vec2 Selectable::normalized_point(glm::vec2 screen_point) const {
    const auto* rt = get_component<RectTransform>();
    if (!rt) return glm::vec2(0.5f);
    glm::vec2 n = rt->world_rect().normalized(screen_point);
    return {clamp01(n.x), clamp01(n.y)};
}

}  // namespace sp
