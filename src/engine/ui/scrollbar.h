#pragma once
// A scroll position 0..1 with a handle covering `size` of the track. With number_of_steps
// above 1 the value snaps to that many evenly spaced positions. Setting the value from code
// calls the listeners when it changes; set_value_without_notify does not.
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event.h"

namespace sp {

class Scrollbar : public Selectable {
  public:
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> on_value_changed;

    float value() const { return value_; }
    void set_value(float value);
    void set_value_without_notify(float value);

    float size() const { return size_; }
    void set_size(float size);  // clamped to 0..1

    int number_of_steps() const { return steps_; }
    void set_number_of_steps(int steps);  // 0 or 1: continuous; negative logs and gives 0

  protected:
    void on_tap(glm::vec2 screen_point) override;

  private:
    float snap(float value) const;
    void store(float value, bool notify);

    float value_ = 0.0f;
    float size_ = 0.2f;
    int steps_ = 0;
};

}  // namespace sp
