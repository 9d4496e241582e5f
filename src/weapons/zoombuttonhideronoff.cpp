#include "weapons/zoombuttonhideronoff.h"

#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"

namespace sp {

void zoombuttonhideronoff::on_enable() {
    show_cover(true);
}

// The cover belongs to the button: it goes with it rather than staying over the view.
void zoombuttonhideronoff::on_disable() {
    show_cover(false);
}

void zoombuttonhideronoff::show_cover(bool shown) const {
    if (GameManager* director = GameManager::instance.get())
        set_shown(director->zoomer_hideer_image, shown);
}

}  // namespace sp
