#include "engine/ui/button.h"

namespace sp {

bool Button::click() {
    if (!is_interactable()) return false;
    on_click.invoke();  // may destroy this button: touch nothing afterwards
    return true;
}

void Button::on_tap(glm::vec2 /*screen_point*/) {
    click();
}

}  // namespace sp
