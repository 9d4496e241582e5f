#pragma once
// Buttons of the menu's two carousels: a tapped item snaps into view, next and previous step
// one item without wrapping around.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/carousel/carousel.h"

namespace sp {

class SimpleScroll : public Component {
  public:
    Ref<Carousel> horizontalScrollCarrousel;
    Ref<Carousel> verticalScrollCarrousel;

    void OnClickHorizontalItem(GameObject& item);
    void OnClickVerticalItem(GameObject& item);
    void OnClickHorizontalNext();
    void OnClickHorizontalPrev();
    void OnClickVerticalNext();
    void OnClickVerticalPrev();
};

}  // namespace sp
