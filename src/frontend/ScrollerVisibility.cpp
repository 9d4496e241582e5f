#include "frontend/ScrollerVisibility.h"

#include "engine/ui/rect_transform.h"

namespace sp {

glm::vec2 ScrollerVisibility::GetSnapToPositionToBringChildIntoView(const RectTransform& viewport,
                                                                    const RectTransform& child) {
    // Layout is computed on demand from the anchors, so it is always up to date here.
    return glm::vec2(0.0f) - (viewport.anchored_position + child.anchored_position);
}

}  // namespace sp
