#pragma once
// A loading screen that returns to the menu: the bar fills a little every frame and the menu
// loads once it is full.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace sp {

class loadscene : public Component {
  public:
    Ref<Image> m_Slider;  // the bar
    bool filling = true;
    bool loading = false;

  protected:
    void update() override;
};

}  // namespace sp
