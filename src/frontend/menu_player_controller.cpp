/*
 * Two hooks share the saved left-hand target: ikoff stores the current one before replacing it and
 * ikon restores it. They must alternate, since a second ikoff in a row would save the reload goal
 * as the one to return to.
 */
#include "frontend/menu_player_controller.h"

#include "engine/anim/animation.h"
#include "engine/anim/limb_aim.h"
#include "engine/core/game_object.h"

namespace sp {

void menu_player_controller::ikoff() {
    if (lefthand) {
        lefthandpreviousik = lefthand->target;
        lefthand->target = leftik;
    }
    place_gun(gunpos);
    // ikon does not switch this animation off again.
    if (gun)
        if (auto* own = gun->get_component<Animation>()) own->set_enabled(true);
}

void menu_player_controller::ikon() {
    if (lefthand) lefthand->target = lefthandpreviousik;
    place_gun(gunposon_idle);
}

void menu_player_controller::place_gun(const Ref<GameObject>& at) {
    if (!gun || !at) return;
    gun->transform().set_position_and_rotation(at->transform().position(),
                                               at->transform().rotation());
}

}  // namespace sp
