// The rig's reserve bookkeeping and the pick-ups the player walks into.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "weapons/givegun.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

void play_pickup_sound(GameManager* director) {
    if (director && director->pickupsound) director->pickupsound->play();
}

void show_pickup_text(GameManager* director, std::string_view text) {
    if (!director || !director->picked_ammo_text) return;
    director->picked_ammo_text->text = std::string(text);
    director->picked_ammo_text->game_object().set_active(true);
}

}  // namespace

// Adds to the entry instead of setting it, so a second call adds again: from zero, 30 and then 30
// gives 60.
void weaponselector::InitCurrentWeaponAmmo(int amountAmmo) {
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.size(), 0);
    if (currentweapon < 0 || currentweapon >= static_cast<int>(WeaponsAmmo.size())) {
        log("weaponselector: no reserve entry for weapon ", currentweapon);
        return;
    }
    WeaponsAmmo[static_cast<size_t>(currentweapon)] += amountAmmo;
}

// Overwrites the entry, so the caller passes the whole remaining reserve, not a change: 60 leaves
// 60 whatever was there.
void weaponselector::UpdateCurrentWeaponAmmo(int amountAmmo) {
    if (currentweapon < 0 || currentweapon >= static_cast<int>(WeaponsAmmo.size())) {
        log("weaponselector: no reserve entry for weapon ", currentweapon);
        return;
    }
    WeaponsAmmo[static_cast<size_t>(currentweapon)] = amountAmmo;
}

void weaponselector::PickAmmo(int weaponNumber, int amountAmmo) {
    if (weaponNumber < 0 || weaponNumber >= static_cast<int>(WeaponsAmmo.size())) {
        log("weaponselector: PickAmmo for weapon ", weaponNumber, ", which has no reserve entry");
        return;
    }
    int& reserve = WeaponsAmmo[static_cast<size_t>(weaponNumber)];
    reserve += amountAmmo;
    // A pick-up for another weapon only raises that weapon's entry. For currentweapon the gun is
    // also told the new total, not the amount picked up: 40 in reserve plus 30 sends 70.
    if (weaponNumber != currentweapon) return;
    if (GameObject* weapon = weapon_at(weaponNumber))
        weapon->send_message("pickAmmo", reserve, SendOptions::RequireReceiver);
}

void weaponselector::announce_pickup(std::string_view text) {
    GameManager* director = GameManager::instance.get();
    play_pickup_sound(director);
    show_pickup_text(director, text);
}

void weaponselector::on_trigger_enter(Collider& other) {
    if (other.game_object().compare_tag("pickgun")) pick_gun(other.game_object());
}

// Switches to the pick-up's gun; the slot buttons and activegunindex stay as they are.
void weaponselector::pick_gun(GameObject& pickup) {
    GameManager* director = GameManager::instance.get();
    play_pickup_sound(director);
    auto* gift = pickup.get_component<givegun>();
    // The collider may belong to a child of the object that carries givegun, so the parents are
    // searched when the pick-up itself has none.
    if (!gift) gift = pickup.get_component_in_parent<givegun>();
    if (gift) {
        // selecweapon() checks the number itself: one outside the weapon list is logged and the
        // gun in hand stays.
        selecweapon(gift->gunnumber);
        show_pickup_text(director, gift->textofgun);
    } else {
        log("weaponselector: pick-up '", pickup.name(), "' is tagged pickgun but has no givegun");
    }
    // Runs in both cases, so a pick-up without givegun is also taken away after it is logged.
    pickup.set_active(false);
}

}  // namespace sp
