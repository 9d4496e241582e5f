#pragma once
// Keeps a row of controls between two others on any screen shape: the row stays at its
// anchored place where it fits, slides sideways where it would touch either neighbour and
// shrinks about its pivot where the gap is narrower than the row.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/layout_watch.h"
#include "engine/ui/rect_transform.h"

namespace sp {

class FitBetween : public Component {
  public:
    Ref<RectTransform> left;   // the row stays right of this one
    Ref<RectTransform> right;  // and left of this one
    float margin = 12.0f;      // canvas units kept clear on each side

  protected:
    void start() override;
    void update() override;

  private:
    void fit();

    Ref<RectTransform> rect_;
    float home_x_ = 0.0f;  // the anchored x the row was built with
    LayoutWatch watch_;
};

}  // namespace sp
