/*
 * Drives a gun-picking panel: gunselection passes the chosen number to the weaponselector and
 * closes the panel, while nextgun steps through numbers without touching it.
 */
#include "weapons/selectedguns.h"

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"

namespace sp {

namespace {

constexpr int kLastNumberedGun = 13;

}  // namespace

void selectedguns::start() {
    weaponselect = find_object_of_type<weaponselector>();
}

void selectedguns::selectgun() {
    set_shown(gunspanel, true);
}

void selectedguns::close() {
    time().set_time_scale(1.0f);
    set_shown(gunspanel, false);
}

void selectedguns::gunselection(int select) {
    // Looked up afresh, so a rig that appeared after start is found; nextgun then uses it too.
    weaponselect = find_object_of_type<weaponselector>();
    if (weaponselect) weaponselect->selecweapon(select);
    close();
}

void selectedguns::nextgun() {
    if (!weaponselect) {
        log("selectedguns: no weapon rig in the scene");
        return;
    }
    if (gunnumber > kLastNumberedGun) {
        // At 14 this wraps without incrementing, so the next press selects 0 again and only then
        // moves to 1.
        gunnumber = 0;
        weaponselect->selecweapon(0);
        return;
    }
    weaponselect->selecweapon(gunnumber);
    gunnumber += 1;
}

void selectedguns::restart() {
    scenes().load_scene("corridors");
}

Routine selectedguns::GunSelection() {
    co_await seconds(2.0f);
}

}  // namespace sp
