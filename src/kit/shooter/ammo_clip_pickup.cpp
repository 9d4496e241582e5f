/*
 * Gives ammo to the player's receiver on touch and then destroys itself. The weapon number is
 * taken from the weapon held at start, so a later switch does not change which weapon gets the
 * ammo.
 */
#include "kit/shooter/ammo_clip_pickup.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/util/log.h"

namespace sp::shooter {

AmmoClipReceiver* AmmoClipPickup::receiver() const {
    if (!player) return nullptr;
    for (const auto& c : player->components())
        if (auto* r = dynamic_cast<AmmoClipReceiver*>(c.get())) return r;
    return nullptr;
}

void AmmoClipPickup::start() {
    if (!player) player = scene().find(player_name);
    AmmoClipReceiver* target = receiver();
    if (!target) {
        log("AmmoClipPickup '", name(), "': no ammo receiver on '", player_name, "'");
        return;
    }
    weapon_number = target->held_weapon();
}

void AmmoClipPickup::on_trigger_enter(Collider& other) {
    if (taken_ || !other.game_object().compare_tag(player_tag)) return;
    AmmoClipReceiver* target = receiver();
    if (!target) {
        log("AmmoClipPickup '", name(), "': touched, but no ammo receiver to give to");
        return;
    }
    // Set before the calls so that another trigger event cannot pay twice. The return above leaves
    // it false, so a touch without a receiver does not use up the pickup.
    taken_ = true;
    target->announce_pickup(pickup_text);
    target->pick_ammo(weapon_number, ammo);
    target->play_switch_sound();
    scene().destroy(game_object());
}

}  // namespace sp::shooter
