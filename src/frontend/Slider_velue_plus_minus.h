#pragma once
// Plus and minus buttons beside a settings slider. The slider's own change handler stores the
// value; this only moves it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace sp {

class Slider_velue_plus_minus : public Component {
  public:
    // Which saved value the slider starts from; with several set, the later one wins.
    bool senstivity = false;
    bool music = false;
    bool sounds = false;

    void plus();
    void minus();

  protected:
    void start() override;

  private:
    Ref<Slider> slider_;  // on this object, found at start
};

}  // namespace sp
