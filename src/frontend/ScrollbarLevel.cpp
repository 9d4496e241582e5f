/*
 * Moves a scroll bar one step per click, disabling the clicked button at its end of the range and
 * enabling its partner.
 */
#include "frontend/ScrollbarLevel.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace sp {

bool ScrollbarLevel::ready() const {
    if (Target && TheOtherButton) return true;
    scene().engine().log().error("Setup ScrollbarIncrementer first!");
    return false;
}

void ScrollbarLevel::move(float by, float stop_at) {
    if (!ready()) return;
    Target->set_value(std::clamp(Target->value() + by, 0.0f, 1.0f));
    // A step past the end is clamped to the limit itself, 0.95 + 0.1 to 1.0, which is what this
    // exact comparison looks for.
    if (Button* own = get_component<Button>()) own->interactable = Target->value() != stop_at;
    TheOtherButton->interactable = true;
}

void ScrollbarLevel::Increment() {
    move(Step, 1.0f);
}

void ScrollbarLevel::Decrement() {
    move(-Step, 0.0f);
}

}  // namespace sp
