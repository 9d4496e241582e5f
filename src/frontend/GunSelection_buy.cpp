// The gun shop's purchases, equipping and the guided equip tutorial of the first visit.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "frontend/GunSelection.h"
#include "frontend/shop_widgets.h"
#include "store/keys.h"

namespace sp {

namespace {
constexpr int kEquipHint = 1;   // child of equip_button
constexpr int kEquipLabel = 0;  // child of equip_button and of selectitem
constexpr int kTabHint = 0;     // child of a category tab
}  // namespace

// Takes `price` from the balance under `key`; when short, shows the notice and changes
// nothing. A negative saved balance counts as 0 and is left as it is.
bool GunSelection::pay(std::string_view key, int price, const Ref<GameObject>& notice) {
    const int saved = prefs().get_int(key);
    if (saved < 0) log("GunSelection: saved ", key, " = ", saved, " is negative; counting 0");
    const int balance = std::max(saved, 0);
    if (balance < price) {
        set_shown(notice, true);
        return false;
    }
    prefs().set_int(key, balance - price);
    return true;
}

void GunSelection::BuyGunwithcoins() {
    const Guns* gun = shown_gun();
    if (!gun) return;
    // A second tap before the buy button gives way must not pay twice.
    if (prefs().get_int(keys::gun(currentCategorry, currentGun)) == 1) {
        log("GunSelection: gun ", currentGun, " of category ", currentCategorry,
            " is already owned; not paying again");
    } else if (pay(keys::Coins, gun->GunPrice, notEnoughCoins)) {
        prefs().set_int(keys::gun(currentCategorry, currentGun), 1);
        prefs().set_int(keys::gun_try_once(currentGun), 1);
        check_status();
    }
    shopset_coins();
}

void GunSelection::BuyGunwithgems() {
    const Guns* gun = shown_gun();
    if (!gun) return;
    if (prefs().get_int(keys::gun(currentCategorry, currentGun)) == 1) {
        log("GunSelection: gun ", currentGun, " of category ", currentCategorry,
            " is already owned; not paying again");
    } else if (pay(keys::Gems, gun->GemsPrice, notEnoughgems)) {
        prefs().set_int(keys::gun(currentCategorry, currentGun), 1);
        check_status();
    }
    shopset_coins();
}

void GunSelection::DisbaleNotEnough() {
    set_shown(notEnoughCoins, false);
    set_shown(notEnoughgems, false);
}

void GunSelection::SelectinLoadOut() {
    const Guns* gun = shown_gun();
    if (!gun) return;
    equipeditemslots[static_cast<size_t>(currentCategorry)] = currentGun;
    show_slot_icon(currentCategorry);
    if (tutorial_running()) {
        tutorial_equip_step(equiped);
    } else {
        for (const Ref<Image>& picture : pngsloadout)
            if (picture) picture->game_object().set_active(false);
        if (equip_label() == "Equip")
            if (Image* picture = entry_at(pngsloadout, currentCategorry)) {
                picture->sprite = gun->GunIcon;
                picture->game_object().set_active(true);
            }
    }
    set_equip_label("Equipped");
    set_shown(selectBtn, true);
}

void GunSelection::set_equip_label(const std::string& label) {
    if (Text* text = child_component<Text>(equip_button.get(), kEquipLabel)) text->text = label;
    if (Text* text = child_component<Text>(selectitem.get(), kEquipLabel)) text->text = label;
}

std::string GunSelection::equip_label() const {
    if (const Text* text = child_component<Text>(selectitem.get(), kEquipLabel)) return text->text;
    if (const Text* text = child_component<Text>(equip_button.get(), kEquipLabel))
        return text->text;
    return {};
}

void GunSelection::show_hint(int index, bool shown) {
    if (GameObject* hint = entry_at(shoptutorial, index)) hint->set_active(shown);
}

void GunSelection::set_tab_clickable(int category, bool clickable) {
    if (category >= 0 && category < static_cast<int>(GunCategories.size()))
        set_clickable(GunCategories[static_cast<size_t>(category)].CatagoryButton.get(), clickable);
}

void GunSelection::set_tabs_clickable(bool clickable) {
    for (int c = 0; c < kCategories; ++c)
        set_tab_clickable(c, clickable);
}

void GunSelection::set_tab_hint(int category, bool shown) {
    if (category >= 0 && category < static_cast<int>(GunCategories.size()))
        set_child_shown(GunCategories[static_cast<size_t>(category)].CatagoryButton.get(), kTabHint,
                        shown);
}

// The tutorial leads through the categories in order: choosing the tab of step c shows the
// hint 2c + 2 (hiding the one before it) and arms the equip button.
void GunSelection::tutorial_select_step(int category) {
    if (category == 0) {
        set_clickable(equip_button.get(), true);
    } else {
        set_tabs_clickable(category == kCategories - 1);
    }
    show_hint(2 * category + 1, false);
    show_hint(2 * category + 2, true);
    set_child_shown(equip_button.get(), kEquipHint, true);
    set_equip_label("Equip");
    equiped = category;
    set_tab_hint(category, false);
    if (category == kCategories - 1) set_shown(blockui, false);
}

// Equipping in step c confirms its slot, shows hint 2c + 3 and opens the next tab; the fifth
// ends the tutorial shortly after.
void GunSelection::tutorial_equip_step(int category) {
    if (category < 0 || category >= kCategories) return;
    if (Image* picture = entry_at(pngsloadout, category)) picture->game_object().set_active(true);
    show_hint(2 * category + 2, false);
    set_child_shown(equip_button.get(), kEquipHint, false);
    if (category < kCategories - 1) {
        show_hint(2 * category + 3, true);
        set_tab_hint(category + 1, true);
        set_tab_clickable(category + 1, true);
        return;
    }
    set_shown(blockui, false);
    invoke("tutorialend", tutorial_end_delay, [this] { tutorialend(); });
    set_shown(gunsspecification, true);
}

void GunSelection::tutorialend() {
    prefs().set_int(keys::GunTutorial, 3);
    set_shown(loadoutisreadypnl, true);
}

void GunSelection::starttutorial() {
    if (equiped != 0 || !tutorial_running()) return;
    show_hint(2, true);
    show_hint(1, false);
}

}  // namespace sp
