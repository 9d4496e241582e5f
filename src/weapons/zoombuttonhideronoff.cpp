#include "weapons/zoombuttonhideronoff.h"

#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"

namespace sp {

void zoombuttonhideronoff::on_enable() {
    show_cover();
}

// Switching off shows it as well: both transitions do the same.
void zoombuttonhideronoff::on_disable() {
    show_cover();
}

void zoombuttonhideronoff::show_cover() const {
    if (GameManager* director = GameManager::instance.get())
        set_shown(director->zoomer_hideer_image, true);
}

}  // namespace sp
