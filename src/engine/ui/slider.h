#pragma once
// A value between min_value and max_value, dragged along the widget's rectangle.
// Setting the value from code clamps it (and rounds it with whole_numbers) and calls the
// on_value_changed listeners when the stored value actually changes, as a player's drag
// would; set_value_without_notify does not call them. Changing the bounds or whole_numbers
// re-clamps the value and notifies the same way.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace sp {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  public:
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> on_value_changed;

    float value() const { return value_; }
    void set_value(float value);
    void set_value_without_notify(float value);

    // 0 at min_value, 1 at max_value; 0 when the bounds are equal.
    float normalized_value() const;
    void set_normalized_value(float t);

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    void set_min_value(float min);
    void set_max_value(float max);
    bool whole_numbers() const { return whole_numbers_; }
    void set_whole_numbers(bool whole);

    // The value the slider would store for `value` (clamped, rounded half to even).
    float clamp_value(float value) const;

  protected:
    void on_tap(glm::vec2 screen_point) override;

  private:
    void store(float value, bool notify);
    bool finite_or_log(float value, const char* what) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_numbers_ = false;
};

}  // namespace sp
