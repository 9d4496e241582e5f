#pragma once
// Buttons that step a scroll bar: the scene puts one on each of a pair of buttons and wires
// their clicks to Increment and Decrement.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/scrollbar.h"

namespace sp {

class ScrollbarLevel : public Component {
  public:
    Ref<Scrollbar> Target;
    Ref<Button> TheOtherButton;
    float Step = 0.1f;

    void Increment();
    void Decrement();

  private:
    bool ready() const;
    void move(float by, float stop_at);
};

}  // namespace sp
