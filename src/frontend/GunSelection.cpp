/*
 * Drives the browsing of a gun shop: choosing a category, listing its guns as buttons, previewing
 * one and showing whether it is owned or for sale. The statics currentCategorry and currentGun
 * name the shown gun, while equipeditemslots holds the equipped index of each category. Tab
 * changes pass through selectCategory, which rebuilds the list and then calls PreviewGun; list
 * clicks and next or previous end in PreviewGun too, and that calls check_status to set the
 * buttons. While the tutorial runs, start prepares a restricted shop instead of loading the saved
 * loadout. Each update advances the stat bars and the loading bar.
 */
#include "frontend/GunSelection.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_refs.h"
#include "frontend/shop_widgets.h"
#include "store/keys.h"

namespace sp {

void GunSelection::reset_statics() {
    currentGun = 0;
    currentCategorry = 0;
    ins.reset();
}

void GunSelection::awake() {
    ins = this;
}

// Another shop may have put itself in ins before this one is destroyed, so only an entry that
// still points here is cleared.
void GunSelection::on_destroy() {
    if (ins.get() == this) ins.reset();
}

// The first time the panel shows after the tutorial, the shop fills its list and preview as
// the menu's own flows do; during the tutorial the player starts it from the pistol tab.
void GunSelection::panel_shown() {
    // Taken before startwalyfunction, because selectCategory in there replaces currentGun with the
    // equipped index of category 0.
    equipedNumber = currentGun;
    if (!prepared_ && !tutorial_running()) startwalyfunction();
}

void GunSelection::panel_hidden() {
    currentGun = equipedNumber;
}

bool GunSelection::tutorial_running() const {
    return prefs().get_int(keys::GunTutorial) < 3;  // a value past 3 is finished too
}

// Accepts any int: an unknown category counts as empty, which the loops over kCategories and
// gun_at rely on when fewer categories are configured.
int GunSelection::gun_count(int category) const {
    if (category < 0 || category >= static_cast<int>(GunCategories.size())) return 0;
    return static_cast<int>(GunCategories[static_cast<size_t>(category)].Gun.size());
}

// Returns null for an index outside the category. The pointer leads into the category's vector, so
// it must not be kept across a change to that vector.
Guns* GunSelection::gun_at(int category, int gun) {
    if (gun < 0 || gun >= gun_count(category)) return nullptr;
    return &GunCategories[static_cast<size_t>(category)].Gun[static_cast<size_t>(gun)];
}

// The statics outlive the scene and a catalogue may shrink between runs: bring them back to
// the nearest gun the shop has.
void GunSelection::keep_choice_in_range() {
    const int categories = std::min(kCategories, static_cast<int>(GunCategories.size()));
    // The max keeps 0 acceptable when no category is configured at all. With five categories, a
    // leftover 7 becomes 4.
    if (currentCategorry < 0 || currentCategorry >= std::max(categories, 1)) {
        const int fixed = std::clamp(currentCategorry, 0, std::max(categories - 1, 0));
        log("GunSelection: category ", currentCategorry, " is outside 0..", categories - 1,
            "; showing ", fixed);
        currentCategorry = fixed;
    }
    const int guns = gun_count(currentCategorry);
    // An empty category has no valid index, and std::clamp with an upper bound of -1 would be
    // undefined.
    if (guns == 0) return;
    if (currentGun < 0 || currentGun >= guns) {
        const int fixed = std::clamp(currentGun, 0, guns - 1);
        log("GunSelection: gun ", currentGun, " is outside category ", currentCategorry, " (", guns,
            " guns); showing ", fixed);
        currentGun = fixed;
    }
}

void GunSelection::start() {
    // Runs before the ownership loop below, which then finds gun 0 owned in each category that has
    // guns.
    if (tutorial_running()) first_visit_setup();
    invoke("gunselectionstartingthings", 1.5f, [this] { gunselectionstartingthings(); });
    keep_choice_in_range();
    if (const Guns* gun = shown_gun()) set_text(catagory_name, gun->GunName);
    // Puts the lowest owned gun in each slot. Outside the tutorial, gunselectionstartingthings
    // overwrites all five slots a few lines later, so this result lasts only while the tutorial
    // runs.
    for (int c = 0; c < kCategories; ++c)
        for (int g = 0; g < gun_count(c); ++g)
            if (prefs().get_int(keys::gun(c, g)) == 1) {
                equipeditemslots[static_cast<size_t>(c)] = g;
                break;
            }
    // The saved loadout counts from the first frame: a play pressed before the timed read
    // 1.5 s on would otherwise store the lowest owned guns over it.
    gunselectionstartingthings();
    set_shown(buyBtncoins, false);
    set_shown(tryoncebutton, false);
    set_shown(buybtngems, false);
    if (prefs().get_int(keys::TryOnce) == 1) return_from_trial();
    show_hint(2, false);
    show_hint(3, false);
}

// Runs at each start until the tutorial is finished, and resets to the same state every time: tabs
// 1 to 4 locked, gun 0 owned and equipped in each category, and the loadout icons transparent
// until show_slot_icon makes them opaque.
void GunSelection::first_visit_setup() {
    set_shown(gunsspecification, false);
    // The scene keeps the blocker and the greeting hidden for later visits.
    set_shown(blockui, true);
    show_hint(1, true);
    for (int c = 1; c < kCategories; ++c)
        set_tab_clickable(c, false);
    set_clickable(equip_button.get(), false);
    set_tab_hint(0, true);
    for (int c = 0; c < kCategories; ++c)
        prefs().set_int(keys::gun(c, 0), 1);
    equipeditemslots.fill(0);
    for (const GunsCategory& category : GunCategories)
        if (Image* icon = child_component<Image>(category.LoadSlot.get(), 0))
            icon->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
}

// Copies the saved loadout from prefs into equipeditemslots. It returns at once during the
// tutorial, so the slots set by first_visit_setup stay. As start calls it directly and again by
// timer, it has to give a sound result when repeated; each run replaces the slots with what prefs
// hold at that moment.
void GunSelection::gunselectionstartingthings() {
    if (tutorial_running()) return;
    for (int c = 0; c < kCategories; ++c) {
        const std::string_view key = keys::LoadoutItems[static_cast<size_t>(c)];
        int value = prefs().get_int(key);
        const int guns = gun_count(c);
        // A saved 7 in a category of five guns becomes 4. The guns > 0 test also keeps std::clamp
        // from getting an upper bound below its lower one.
        if (guns > 0 && (value < 0 || value >= guns)) {
            const int fixed = std::clamp(value, 0, guns - 1);
            log("GunSelection: saved ", key, " = ", value, " is outside category ", c, " (", guns,
                " guns); using ", fixed);
            value = fixed;
        }
        equipeditemslots[static_cast<size_t>(c)] = value;
        // Only the gun's own key is written; a corrected index is not stored back under the
        // loadout key here. An empty category is left out because its value was never checked.
        if (guns > 0) prefs().set_int(keys::gun_lower(c, value), 1);
    }
}

// Fills the whole shop for display. Setting prepared_ keeps panel_shown from doing this again, but
// a direct call still repeats it. The choice is brought into range before check_status, which
// reads it through shown_gun.
void GunSelection::startwalyfunction() {
    prepared_ = true;
    keep_choice_in_range();
    hide_models(0);
    if (Guns* gun = gun_at(0, equipeditemslots[0])) set_shown(gun->GunModel, true);
    shopset_coins();
    check_status();
    selectCategory(0);
    CreateGunButtons();
    startwaladoosrafun();
}

void GunSelection::startwaladoosrafun() {
    for (int c = 0; c < kCategories; ++c)
        show_slot_icon(c);
}

// Leaves the icon untouched when the category or its equipped gun does not exist. Full white
// undoes the transparency that first_visit_setup applies.
void GunSelection::show_slot_icon(int category) {
    if (category < 0 || category >= static_cast<int>(GunCategories.size())) return;
    const Guns* gun = gun_at(category, equipeditemslots[static_cast<size_t>(category)]);
    if (!gun) return;
    if (Image* icon = child_component<Image>(GunCategories[category].LoadSlot.get(), 0)) {
        icon->sprite = gun->GunIcon;
        icon->color = glm::vec4(1.0f);
    }
}

// Opens a tab at its equipped gun rather than its first one. An index outside the five slots
// changes nothing; a valid category without guns still becomes current, with an empty list and no
// preview.
void GunSelection::selectCategory(int val) {
    if (val < 0 || val >= kCategories) {
        log("GunSelection: category ", val, " is outside 0..", kCategories - 1, "; ignored");
        return;
    }
    const MenuColours colours = menu_colours();
    for (const GunsCategory& category : GunCategories)
        paint_tab(category.CatagoryButton.get(), false, colours);
    // Must come before currentCategorry changes, or the previous category's model would stay on
    // the stage next to the new one.
    hide_models(currentCategorry);
    if (const Guns* first = gun_at(val, 0)) set_text(GunName, first->GunName);
    if (val < static_cast<int>(GunCategories.size()))
        paint_tab(GunCategories[static_cast<size_t>(val)].CatagoryButton.get(), true, colours);
    currentCategorry = val;
    currentGun = equipeditemslots[static_cast<size_t>(val)];
    // The list has to exist before PreviewGun, which turns on the selected frame of the gun's new
    // button.
    CreateGunButtons();
    set_shown(buyBtncoins, false);
    set_shown(buybtngems, false);
    set_shown(tryoncebutton, false);
    set_shown(equip_button, true);
    if (tutorial_running()) tutorial_select_step(val);
    if (gun_count(val) == 0) {
        log("GunSelection: category ", val, " has no guns; nothing to preview");
        return;
    }
    // The equipped index may exceed the list: slot value 6 with four guns previews gun 3. The
    // empty case has already returned, so the clamp bounds are valid.
    PreviewGun(std::clamp(currentGun, 0, gun_count(val) - 1));
}

void GunSelection::CreateGunButtons() {
    GameObject* parent = GunButtonParent.get();
    if (!parent) return;
    // Only children with "Clone" in their name are removed, so anything else placed under the
    // parent survives a rebuild.
    for (Transform* child : parent->transform().children())
        if (child->game_object().name().find("Clone") != std::string::npos)
            destroy(child->game_object());
    const int guns = gun_count(currentCategorry);
    for (int i = 0; i < guns; ++i) {
        Guns& gun =
            GunCategories[static_cast<size_t>(currentCategorry)].Gun[static_cast<size_t>(i)];
        GameObject& button = scene().instantiate(GunButtonTemplate, glm::vec3(0.0f),
                                                 glm::quat(1, 0, 0, 0), &parent->transform());
        button.set_active(true);
        // With first (10, 0) and step (120, 0), button 2 sits at (250, 0).
        if (auto* rect = button.get_component<RectTransform>())
            rect->anchored_position = gun_button_first + gun_button_step * static_cast<float>(i);
        if (Image* icon = child_component<Image>(&button, 1)) icon->sprite = gun.GunIcon;
        if (Text* label = child_component<Text>(&button, 2)) label->text = gun.GunName;
        gun.GunButton = button;
        // The listener holds a Ref and checks it, so a click after the shop is gone does nothing.
        // It carries only the gun index; SelectItem applies that to the category current at the
        // click, so the list must be rebuilt whenever the category changes.
        if (auto* click = button.get_component<Button>())
            click->on_click.add_listener([shop = Ref<GunSelection>(*this), i] {
                if (shop) shop->SelectItem(i);
            });
        set_child_shown(&button, 0, i == equipeditemslots[static_cast<size_t>(currentCategorry)]);
    }
}

// Shows one gun of the current category; a bad index is logged and changes nothing. currentGun is
// set and both prices are written before check_status, because that reads the shown gun and
// replaces the prices with "Unlocked" when it is owned.
void GunSelection::PreviewGun(int gunIndex) {
    Guns* gun = gun_at(currentCategorry, gunIndex);
    if (!gun) {
        log("GunSelection: no gun ", gunIndex, " in category ", currentCategorry, "; ignored");
        return;
    }
    hide_models(currentCategorry);
    set_text(catagory_name, gun->GunName);
    currentGun = gunIndex;
    animate_bars(*gun);
    set_text(GunDesc, gun->GunDesc);
    set_text(GunName, gun->GunName);
    set_text(gunPriceText, std::to_string(gun->GunPrice));
    set_text(gemsPriceText, std::to_string(gun->GemsPrice));
    set_shown(gun->GunModel, true);
    if (item1slider) item1slider->set_value(gun->GunDamage);
    if (!tutorial_running()) {
        const bool equipped = equipeditemslots[static_cast<size_t>(currentCategorry)] == gunIndex;
        set_equip_label(equipped ? "Equipped" : "Equip");
    }
    check_status();
    set_child_shown(gun->GunButton.get(), 0, true);
}

// A gun key of 1 means owned and swaps the purchase and trial buttons for the select ones. A
// locked gun shows exactly one buy button, chosen by isbuyablewithgems.
void GunSelection::check_status() {
    const Guns* gun = shown_gun();
    if (!gun) return;
    if (prefs().get_int(keys::gun(currentCategorry, currentGun)) == 1) {
        set_shown(buyBtncoins, false);
        set_shown(buybtngems, false);
        set_shown(tryoncebutton, false);
        set_shown(selectBtn, true);
        set_shown(selectitem, true);
        set_text(gunPriceText, "Unlocked");
        set_text(gemsPriceText, "Unlocked");
        return;
    }
    set_shown(buybtngems, gun->isbuyablewithgems);
    set_shown(buyBtncoins, !gun->isbuyablewithgems);
    // All three conditions must hold. FirstTimeMode0 falls back to 1, so a profile without that
    // key gets no trial, and category 4 never offers one.
    const bool trial_open = currentCategorry != 4 &&
                            prefs().get_int(keys::FirstTimeMode0, 1) == 3 &&
                            prefs().get_int(keys::StartingTutorial) == 1;
    set_shown(tryoncebutton, trial_open);
    set_shown(selectBtn, false);
    set_shown(selectitem, false);
}

// Clears the selected frame on all guns of the category first, so that only the chosen one is
// marked, in the list and on its loadout button.
void GunSelection::SelectItem(int val) {
    if (!gun_at(currentCategorry, val)) {
        log("GunSelection: no gun ", val, " in category ", currentCategorry, "; ignored");
        return;
    }
    for (Guns& gun : GunCategories[static_cast<size_t>(currentCategorry)].Gun) {
        set_child_shown(gun.GunButton.get(), 0, false);
        set_child_shown(gun.GunloadoutButton.get(), 0, false);
    }
    set_child_shown(gun_at(currentCategorry, val)->GunloadoutButton.get(), 0, true);
    if (Guns* shown = shown_gun()) set_shown(shown->GunModel, false);
    currentGun = val;
    PreviewGun(val);
}

void GunSelection::NextWeapon() {
    const int guns = gun_count(currentCategorry);
    if (guns == 0) return;
    if (Guns* shown = shown_gun()) set_shown(shown->GunModel, false);
    // With four guns, 3 wraps to 0 and 1 goes to 2; a negative leftover also lands on 0.
    currentGun = currentGun + 1 >= guns ? 0 : std::max(currentGun + 1, 0);
    PreviewGun(currentGun);
}

void GunSelection::PreviousWeapon() {
    const int guns = gun_count(currentCategorry);
    if (guns == 0) return;
    if (Guns* shown = shown_gun()) set_shown(shown->GunModel, false);
    // With four guns, 0 wraps to 3 and 2 goes to 1; a leftover 9 also lands on 3.
    currentGun = currentGun <= 0 || currentGun > guns ? guns - 1 : currentGun - 1;
    PreviewGun(currentGun);
}

void GunSelection::hide_models(int category) {
    if (category < 0 || category >= static_cast<int>(GunCategories.size())) return;
    for (const Guns& gun : GunCategories[static_cast<size_t>(category)].Gun)
        set_shown(gun.GunModel, false);
}

// The order of the targets must match fillerImages, since step_bars pairs them by index. Bars and
// clock restart from zero, so a quick change of gun never continues the previous animation.
void GunSelection::animate_bars(const Guns& gun) {
    bar_targets_ = {gun.GunAccuracy, gun.GunDamage, gun.GunThread};
    bar_clock_ = 0.0f;
    for (const Ref<Slider>& bar : fillerImages)
        if (bar) bar->set_value(0.0f);
}

// Each bar grows by 0.01 every 0.01 s of scaled time until it reaches its gun's value.
void GunSelection::step_bars() {
    constexpr float kStep = 0.01f;
    bar_clock_ += time().delta_time();
    // A frame of 0.035 s makes three steps and carries about 0.005 s over, so the speed does not
    // depend on the frame rate. The small tolerance lets a clock that rounding left just under
    // 0.01 still count as a step.
    while (bar_clock_ >= kStep - 1e-5f) {
        bar_clock_ -= kStep;
        // The min stops a bar on its target: one at 0.25 with target 0.255 ends at 0.255, not
        // 0.26.
        for (size_t i = 0; i < fillerImages.size() && i < bar_targets_.size(); ++i)
            if (Slider* bar = fillerImages[i].get(); bar && bar->value() < bar_targets_[i])
                bar->set_value(std::min(bar->value() + kStep, bar_targets_[i]));
    }
}

void GunSelection::update() {
    step_bars();
    fill_loading_bar();
}

}  // namespace sp
