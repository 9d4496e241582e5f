#pragma once
// Where to move a scroll area's content so that one of its children is in view.
#include <glm/glm.hpp>

namespace sp {

class RectTransform;

class ScrollerVisibility {
  public:
    // The content position (local units) that brings `child` to the viewport's origin.
    static glm::vec2 GetSnapToPositionToBringChildIntoView(const RectTransform& viewport,
                                                           const RectTransform& child);
};

}  // namespace sp
