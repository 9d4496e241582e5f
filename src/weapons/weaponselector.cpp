// Set-up, start, the slot buttons and the switch routines of the weapon rig.
#include "weapons/weaponselector.h"

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "store/keys.h"
#include "weapons/loadout.h"

namespace sp {

namespace {

// Gives the outgoing gun time to retract before selectWeapon() hides it and shows the next one.
constexpr float kRetractSeconds = 0.5f;
constexpr float kHideSeconds = 0.15f;
constexpr int kInventoryRows = 7;

}  // namespace

void weaponselector::awake() {
    playercontrol = get_component<playercontroller>();
    for (const Ref<GameObject>& weapon : Weapons)
        set_shown(weapon, false);
    grenade = prefs().get_int(keys::GrenadeCount);
    // Category 1 is the one the assualt button selects, so its gun is the starting one and its
    // reserve entry the one in use.
    currentweapon = loadout::saved_slot_weapon(1, weapon_count());
    activegunindex = currentweapon;
    canswitch = true;
    // A table set by the scene is kept; otherwise each weapon gets a zero entry.
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.size(), 0);
}

void weaponselector::start() {
    for (const Ref<GameObject>& button : gunbuttons)
        set_shown(button, false);
    if (prefs().get_int(keys::TryOnce) == 1) {
        // The trial gun is the only gun of the match: no button is shown.
        selecweapon(loadout::saved_trial_weapon(weapon_count()));
    } else {
        for (int category = 0; category < loadout::kRigCategories; ++category) {
            const int weapon = loadout::saved_slot_weapon(category, weapon_count());
            if (GameObject* button = entry_at(gunbuttons, weapon)) button->set_active(true);
        }
        // weaponIndex is still 0 here, so weapon 0 counts as the outgoing gun and the first gun
        // appears after 0.5 s.
        start_routine(selectWeapon(currentweapon));
    }
    if (GameManager* director = GameManager::instance.get())
        set_text(director->granedcount, to_text(prefs().get_int(keys::GrenadeCount)));
    inventoryOn = false;
    oldinventoryOn = false;
    currentrow = 0;
    // fill_inventory() indexes the rows by category, so they must exist before it runs; it then
    // drops the ones left empty.
    categorieslist.assign(kInventoryRows, {});
    fill_inventory();
    set_cells_shown(false);
}

void weaponselector::pistol() {
    slot(0);
}
void weaponselector::assualt() {
    slot(1);
}
void weaponselector::smg() {
    slot(2);
}
void weaponselector::specialgun() {
    slot(3);
}

// Pressing the button of the gun in hand re-runs its ready sequence but keeps the aim.
void weaponselector::slot(int category) {
    const int index = loadout::saved_slot_weapon(category, weapon_count());
    selecweapon(index);
    // activegunindex still holds the gun of the previous slot press here, so this comparison has
    // to come before the assignment below.
    if (index != activegunindex && playercontrol) playercontrol->aimingandcrouching = false;
    activegunindex = index;
}

GameObject* weaponselector::weapon_at(int index) const {
    return entry_at(Weapons, index);
}

bool weaponselector::check_index(int index, std::string_view what) const {
    if (weapon_at(index)) return true;
    log("weaponselector: ", what, " weapon ", index, " is not in the weapon list (", weapon_count(),
        " weapons)");
    return false;
}

// Switches at once, with no retract. The index is checked before anything is hidden, so a bad one
// leaves the current gun in view.
void weaponselector::selecweapon(int index) {
    if (!check_index(index, "selecweapon:")) return;
    for (const Ref<GameObject>& weapon : Weapons)
        set_shown(weapon, false);
    GameObject* chosen = weapon_at(index);
    chosen->set_active(true);
    weaponIndex = index;
    chosen->send_message("doNormal");
}

// The gun in hand goes out; the routine's argument comes in.
Routine weaponselector::selectWeapon(int index) {
    // weaponIndex names the gun in hand until the switch ends, so it is saved here as the one to
    // take away.
    previousWeapon = weaponIndex;
    if (GameObject* outgoing = weapon_at(previousWeapon)) outgoing->send_message("doRetract");
    co_await seconds(kRetractSeconds);
    if (!check_index(index, "selectWeapon:")) co_return;
    // Hiding comes before showing because both can be the same gun: closing the pop-up with weapon
    // 2 in hand passes index 2, which goes off and then on. Reversed, it would end hidden.
    if (GameObject* outgoing = weapon_at(previousWeapon)) outgoing->set_active(false);
    GameObject* incoming = weapon_at(index);
    incoming->set_active(true);
    weaponIndex = index;
    incoming->send_message("doNormal");
}

Routine weaponselector::hidecurrentWeapon(int index) {
    if (GameObject* weapon = weapon_at(index)) weapon->send_message("doRetract");
    co_await seconds(kHideSeconds);
    if (GameObject* weapon = weapon_at(index)) weapon->set_active(false);
    // update() compares this copy with hideweapons to decide whether to start a hide or unhide;
    // making them equal marks the request as done.
    oldhideweapons = hideweapons;
}

Routine weaponselector::unhidecurrentWeapon(int index) {
    co_await seconds(kHideSeconds);
    if (GameObject* weapon = weapon_at(index)) {
        weapon->set_active(true);
        weapon->send_message("doNormal");
    }
    oldhideweapons = hideweapons;
}

void weaponselector::showAIM(bool show) {
    set_shown(AIM, show);
}

void weaponselector::playSwithSound() {
    if (myaudioSource) myaudioSource->play_one_shot(switchsound, 1.0f);
}

void weaponselector::play_on_myaudio(const AudioClip& clip) {
    if (myaudio) myaudio->play_one_shot(clip, 1.0f);
}

}  // namespace sp
