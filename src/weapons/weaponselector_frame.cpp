// The rig's frame step: counters, the inventory pop-up with its navigation, hide requests.
//
// Nothing else fills the pop-up, so the rig fills it from the loadout: one row per rig
// category holding the picture of that slot's gun. Its cells are hidden while it is closed.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/scene_refs.h"
#include "weapons/loadout.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

int wrap_into(int value, int count) {
    if (count <= 0) return 0;
    if (value >= count) value -= count;
    if (value < 0) value += count;
    return std::clamp(value, 0, count - 1);
}

void show_picture(const Ref<GameObject>& cell, const std::vector<std::string>& row, int index) {
    if (!cell || index < 0 || index >= static_cast<int>(row.size())) return;
    if (auto* image = cell->get_component<Image>()) image->sprite = row[static_cast<size_t>(index)];
}

}  // namespace

void weaponselector::update() {
    set_text(grenadetext, to_text(grenade));
    toggle_inventory();
    inventory_step();
    follow_player_hide_request();
    if (hideweapons != oldhideweapons) {
        if (hideweapons)
            start_routine(hidecurrentWeapon(weaponIndex));
        else
            start_routine(unhidecurrentWeapon(weaponIndex));
    }
}

// The counter goes last in the frame: the gun in hand writes its clip in its own frame step,
// its shots and its reload routines, and the text must show the shot on the frame it leaves.
void weaponselector::late_update() {
    refresh_counter();
}

int weaponselector::reserve_of(int weapon) const {
    if (weapon < 0 || weapon >= static_cast<int>(WeaponsAmmo.size())) return 0;
    return WeaponsAmmo[static_cast<size_t>(weapon)];
}

void weaponselector::refresh_counter() {
    const int reserve = reserve_of(currentweapon);
    if (currentammo == oldAmmo && reserve == oldTotalAmmo) return;
    oldAmmo = currentammo;
    oldTotalAmmo = reserve;
    set_text(ammotext, reserve == -1 ? std::string() : concat(currentammo, " / ", reserve));
}

void weaponselector::toggle_inventory() {
    const bool on_ladder = playercontrol && playercontrol->climbladder;
    if (input().get_button_down("Inventory") && canswitch && !on_ladder) {
        inventoryOn = !inventoryOn;
        play_on_myaudio(switchsound);
    }
    if (inventoryOn == oldinventoryOn) return;
    if (inventoryOn)
        start_routine(hidecurrentWeapon(weaponIndex));
    else
        start_routine(selectWeapon(weaponIndex));
}

void weaponselector::inventory_step() {
    if (!inventoryOn) {
        if (playercontrol) playercontrol->respondstoInput = true;
        set_cells_shown(false);
        oldinventoryOn = inventoryOn;
        return;
    }
    if (playercontrol) playercontrol->respondstoInput = false;
    set_cells_shown(true);
    navigate();
    oldinventoryOn = inventoryOn;
    if (input().get_button_down("Fire1")) {
        inventoryOn = false;
        playSwithSound();
    }
}

void weaponselector::navigate() {
    if (time().time() > nextselect && canswitch && !hideweapons) {
        const float h = input().get_axis("Horizontal");
        const float v = input().get_axis("Vertical");
        if (h < 0.0f) {
            play_on_myaudio(uiswitchsound);
            currentweapon = 0;
            hUI1number = currentrow + 2;
            hUI2number = currentrow + 3;
            currentrow += 1;
        } else if (h > 0.0f) {
            play_on_myaudio(uiswitchsound);
            currentweapon = 0;
            hUI1number = currentrow;
            hUI2number = currentrow + 1;
            currentrow -= 1;
        }
        if (v > 0.0f) {
            play_on_myaudio(uiswitchsound2);
            vUI1number = currentweapon;
            vUI2number = currentweapon + 1;
            currentweapon -= 1;
        } else if (v < 0.0f) {
            play_on_myaudio(uiswitchsound2);
            vUI1number = currentweapon + 2;
            vUI2number = currentweapon + 3;
            currentweapon += 1;
        }
        if (h != 0.0f || v != 0.0f) nextselect = time().time() + selectInterval;
    }
    wrap_cursor();
    show_cells();
}

// Rows wrap round; a cell before the first is the last and one past the end is the first.
void weaponselector::wrap_cursor() {
    const int rows = static_cast<int>(categorieslist.size());
    if (rows == 0) return;
    if (currentrow >= rows) currentrow -= rows;
    if (currentrow < 0) currentrow = rows - 1;
    currentrow = std::clamp(currentrow, 0, rows - 1);
    const int cells = static_cast<int>(categorieslist[static_cast<size_t>(currentrow)].size());
    if (currentweapon < 0) currentweapon = cells - 1;
    if (currentweapon >= cells) currentweapon = 0;
    hUI1number = wrap_into(hUI1number, rows);
    hUI2number = wrap_into(hUI2number, rows);
    vUI1number = wrap_into(vUI1number, cells);
    vUI2number = wrap_into(vUI2number, cells);
}

void weaponselector::show_cells() {
    if (categorieslist.empty()) return;
    const auto& row = categorieslist[static_cast<size_t>(currentrow)];
    const int cells = static_cast<int>(row.size());
    if (cells < 3) set_shown(vUI2, false);
    if (cells <= 1) set_shown(vUI1, true);
    if (cells >= 3) {
        set_shown(vUI1, true);
        set_shown(vUI2, true);
    }
    if (cells > 0) currentweapon = std::clamp(currentweapon, 0, cells - 1);
    if (sUI) {
        if (auto* image = sUI->get_component<Image>()) image->color = selectColor;
    }
    show_picture(sUI, row, currentweapon);
    show_picture(hUI1, categorieslist[static_cast<size_t>(hUI1number)], 0);
    show_picture(hUI2, categorieslist[static_cast<size_t>(hUI2number)], 0);
    show_picture(vUI1, row, vUI1number);
    show_picture(vUI2, row, vUI2number);
}

void weaponselector::set_cells_shown(bool shown) {
    for (const Ref<GameObject>* cell : {&vUI1, &vUI2, &hUI1, &hUI2, &sUI})
        set_shown(*cell, shown);
}

// One row per rig category with the picture of its slot's gun (the gun button's sprite, or
// the weapon object's name); empty rows are dropped so the navigation always has a cell.
void weaponselector::fill_inventory() {
    for (int category = 0; category < loadout::kRigCategories; ++category) {
        const int weapon = loadout::saved_slot_weapon(category, weapon_count());
        std::string picture;
        if (GameObject* button = entry_at(gunbuttons, weapon))
            if (auto* image = button->get_component<Image>()) picture = image->sprite;
        if (picture.empty())
            if (GameObject* object = weapon_at(weapon)) picture = object->name();
        if (!picture.empty()) categorieslist[static_cast<size_t>(category)].push_back(picture);
    }
    std::erase_if(categorieslist, [](const auto& row) { return row.empty(); });
}

// The player controller raises its own hide flag on ladders; the rig follows its changes.
void weaponselector::follow_player_hide_request() {
    if (!playercontrol) return;
    const bool wanted = playercontrol->hideweapons;
    if (wanted == seen_player_hide_) return;
    seen_player_hide_ = wanted;
    hideweapons = wanted;
}

}  // namespace sp
