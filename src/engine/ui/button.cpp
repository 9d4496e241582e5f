#include "engine/ui/button.h"

#include "engine/core/engine.h"

namespace sp {

bool Button::click() {
    if (!is_interactable()) return false;
    if (Engine::has_current() && !Engine::current().in_frame())
        Engine::current().input().report_click(game_object());
    on_click.invoke();  // may destroy this button: touch nothing afterwards
    return true;
}

void Button::on_tap(glm::vec2 /*screen_point*/) {
    click();
}

}  // namespace sp
