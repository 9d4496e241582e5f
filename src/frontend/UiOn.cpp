/*
 * Sets the active state of the entering object's first child, if it has one. Leaving a zone
 * changes nothing here, so a prompt shown by UiOn stays until something else, such as a UiOff
 * zone, hides it.
 */
#include "frontend/UiOn.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace sp {

namespace {
void show_first_child(Collider& other, bool shown) {
    if (Transform* child = other.game_object().transform().child(0))
        child->game_object().set_active(shown);
}
}  // namespace

void UiOn::on_trigger_enter(Collider& other) {
    show_first_child(other, true);
}

void UiOff::on_trigger_enter(Collider& other) {
    show_first_child(other, false);
}

}  // namespace sp
