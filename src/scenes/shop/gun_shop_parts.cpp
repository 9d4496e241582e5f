/*
 * Builds the pieces of the gun shop's panel and ties each to the shop component. Widgets that the
 * shop must update are stored in its fields, and clicks come back to it as method calls through
 * on_shop. The tabs and the loadout strip read shop.GunCategories and write their buttons and
 * slots back into it, so the categories must be filled before these builders run. Several lists
 * are matched by position alone, so the order in which they are filled is part of the contract.
 */
#include "scenes/shop/gun_shop_parts.h"

#include <array>

#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "frontend/activesprite.h"
#include "scenes/hud/ui_factory.h"

namespace sp {

using namespace ui_anchor;

namespace {

// Tabs are 66 high, which leaves a gap of 12 between them.
constexpr float kTabStep = 78.0f;
constexpr glm::vec2 kGunButton{112.0f, 92.0f};

// A bar: a dark track with a fill image that follows the slider's value.
Slider& stat_bar(Scene& scene, GameObject& parent, const char* name, const char* label, float y) {
    ui_text(scene, "Label", parent, {kTopLeft, {260, 24}, {16, y}}, label, 18,
            TextAnchor::MiddleLeft, shop_style::kMuted);
    // The track lies 28 below its label: a bar at y -56 has its track at -84, clear of the next
    // label at -116.
    GameObject& track = ui_node(scene, name, parent, {kTopLeft, {260, 14}, {16, y - 28}});
    track.add_component<Image>().color = {1.0f, 1.0f, 1.0f, 0.15f};
    Image& fill = ui_image(scene, "Fill", track, {kLeft, {260, 14}, {0, 0}}, shop_style::kGold);
    fill.type = ImageType::Filled;
    fill.fill_method = FillMethod::Horizontal;
    // The listener below runs on a change of value, so the bar is set empty by hand to begin with.
    fill.set_fill_amount(0.0f);
    auto& slider = track.add_component<Slider>();
    // The slider only displays a rating; the player can't drag it.
    slider.interactable = false;
    // The value goes to the fill amount unscaled, so 0.6 on the slider fills 0.6 of the bar.
    slider.on_value_changed.add_listener([ref = Ref<Image>(fill)](float v) {
        if (ref) ref->set_fill_amount(v);
    });
    return slider;
}

// Returns a recipe, not a button: the lambda runs for each copy and builds it on the root it is
// given. It doesn't know which gun a copy stands for, so the icon has no sprite, the label is
// empty and the Button has no click handler. Whoever makes the copies has to supply these.
Prefab gun_button_template(GunSelection& shop) {
    return Prefab("GunButton", [ref = Ref<GunSelection>(shop)](GameObject& root) {
        Scene& scene = root.scene();
        root.set_layer(5);
        auto& rect = root.add_component<RectTransform>();
        // With pivot and anchor both at the left, a copy's position is the distance from the
        // strip's left edge to the button's left edge. The first position and the step set in
        // build_gun_list count on this.
        rect.pivot = kLeft;
        rect.set_fixed(kLeft, kGunButton);
        root.add_component<Image>().color = shop_style::kTab;
        root.add_component<Button>();
        // The frame starts hidden, so a new copy looks unselected.
        ui_image(scene, "SelectedFrame", root, {kBottom, {kGunButton.x, 6}, {0, 0}},
                 shop_style::kGold)
            .game_object()
            .set_active(false);
        ui_image(scene, "Icon", root, {kTop, {88, 44}, {0, -8}}, shop_style::kMuted);
        ui_text(scene, "Label", root, {kBottom, {kGunButton.x - 4, 30}, {0, 8}}, "", 16);
    });
}

}  // namespace

Button& action_button(Scene& scene, GameObject& column, const char* name, const char* label,
                      int row, glm::vec4 colour) {
    // Rows are 76 apart for buttons 64 high, leaving 12 between them: row 0 sits at 8, row 1 at 84
    // and row 2 at 160.
    return ui_button(scene, name, column, {kBottom, {220, 64}, {0, 8.0f + row * 76.0f}}, label,
                     colour);
}

void build_category_tabs(Scene& scene, GameObject& panel, GunSelection& shop) {
    GameObject& column = ui_node(scene, "Categories", panel, {kTopLeft, {220, 400}, {14, -90}});
    for (int c = 0; c < static_cast<int>(shop.GunCategories.size()); ++c) {
        // A reference, because the tab is stored in the shop's own category at the end of the
        // loop.
        GunsCategory& category = shop.GunCategories[static_cast<size_t>(c)];
        // The offset runs downwards from the column's top: tab 4 starts at -312 and ends at -378,
        // just inside the column's height of 400.
        Button& tab = ui_button(scene, "Tab" + std::to_string(c), column,
                                {kTop, {210, 66}, {0, -c * kTabStep}}, "", shop_style::kTab);
        GameObject& go = tab.game_object();
        // The offset of 76 exceeds the hint's width of 70, so it stands outside the tab, 6 to the
        // right of it, and doesn't cover the label.
        ui_text(scene, "Hint", go, {kRight, {70, 40}, {76, 0}}, "<< TAP", 20,
                TextAnchor::MiddleLeft, shop_style::kGold)
            .game_object()
            .set_active(false);
        ui_image(scene, "Selected", go, {kLeft, {8, 66}, {0, 0}}, shop_style::kGold)
            .game_object()
            .set_active(false);
        ui_text(scene, "Label", go, {kLeft, {150, 66}, {56, 0}}, category.CategoryName, 22,
                TextAnchor::MiddleLeft, shop_style::kMuted);
        ui_image(scene, "Icon", go, {kLeft, {36, 36}, {14, 0}}, shop_style::kMuted,
                 "category_icon_" + std::to_string(c));
        // The number is captured by value, since the loop variable is long gone when a click
        // arrives.
        on_shop(tab, shop, [c](GunSelection& s) { s.selectCategory(c); });
        category.CatagoryButton = go;
    }
}

void build_specs(Scene& scene, GameObject& panel, GunSelection& shop) {
    GameObject& specs =
        ui_node(scene, "GunsSpecification", panel, {kTopRight, {292, 250}, {-14, -90}});
    specs.add_component<Image>().color = shop_style::kSide;
    Button& title =
        ui_button(scene, "SpecsTitle", specs, {kTop, {292, 44}, {0, 0}}, "SPECS", shop_style::kBar);
    on_shop(title, shop, [](GunSelection& s) { s.GunsSpecs(); });
    // The shop receives a bare list, so position alone says which rating a bar shows: accuracy,
    // damage, handling. Reordering the lines would put ratings under the wrong labels.
    shop.fillerImages = {stat_bar(scene, specs, "Accuracy", "ACCURACY", -56),
                         stat_bar(scene, specs, "Damage", "DAMAGE", -116),
                         stat_bar(scene, specs, "Handling", "HANDLING", -176)};
    shop.gunsspecification = specs;
    // The power bar hangs on the panel and not in the specs box, so it stays when the box is
    // hidden. It has no label; the y of 14 cancels half of stat_bar's drop of 28 and puts the
    // track at -14.
    GameObject& power = ui_node(scene, "Power", panel, {kTop, {300, 30}, {0, -182}});
    shop.item1slider = stat_bar(scene, power, "PowerBar", "", 14);
}

void build_gun_list(Scene& scene, GameObject& panel, GunSelection& shop) {
    GameObject& strip = ui_node(scene, "GunList", panel, {kBottom, {820, 100}, {-40, 100}});
    strip.add_component<Image>().color = shop_style::kSide;
    shop.GunButtonParent = strip;
    // The strip itself starts empty. The shop gets the parent, the template and the spacing it
    // needs to fill it with the guns of a category.
    shop.GunButtonTemplate = gun_button_template(shop);
    shop.gun_button_first = {8.0f, 0.0f};
    // Buttons are 112 wide with a gap of 8, so they start at 8, 128, 248 and so on. Six end at 720
    // and fit the strip's 820; a seventh would end at 840.
    shop.gun_button_step = {kGunButton.x + 8.0f, 0.0f};
}

void build_loadout_strip(Scene& scene, GameObject& panel, GunSelection& shop) {
    GameObject& strip = ui_node(scene, "Loadout", panel, {kBottom, {820, 80}, {-40, 12}});
    strip.add_component<Image>().color = shop_style::kBar;
    // Entry c of this list must be the mark of category c, so it starts empty and grows by one on
    // each pass.
    shop.pngsloadout.clear();
    for (int c = 0; c < static_cast<int>(shop.GunCategories.size()); ++c) {
        // Slots are 156 wide and 162 apart. The fifth starts at 656 and ends at 812, which leaves
        // the same margin of 8 as on the left.
        GameObject& slot = ui_node(scene, "Slot" + std::to_string(c), strip,
                                   {kLeft, {156, 68}, {8.0f + c * 162.0f, 0}});
        slot.add_component<Image>().color = shop_style::kTab;
        ui_image(scene, "Icon", slot, {kTop, {90, 30}, {0, -17}}, glm::vec4(1.0f));
        ui_text(scene, "Label", slot, {kBottom, {150, 22}, {0, 1}},
                shop.GunCategories[static_cast<size_t>(c)].CategoryName, 16,
                TextAnchor::MiddleCenter, shop_style::kMuted);
        // The equip mark is a band along the slot's top: above it lies the gun list.
        Image& picked =
            ui_image(scene, "Equipped", slot, {kTop, {150, 15}, {0, -2}}, shop_style::kGold);
        picked.game_object().set_active(false);
        // The word is a child of the band, so showing or hiding the band takes it along.
        ui_text(scene, "Text", picked.game_object(), {kCenter, {150, 15}, {0, 0}}, "EQUIPPED", 12,
                TextAnchor::MiddleCenter, {0, 0, 0, 1});
        shop.pngsloadout.push_back(picked);
        shop.GunCategories[static_cast<size_t>(c)].LoadSlot = slot;
    }
}

// The offset of 98 is the action column's own 14 plus the 84 of row 1. Changing the row spacing in
// action_button means changing it here too.
void build_equip_button(Scene& scene, GameObject& panel, GunSelection& shop) {
    // One equip button serves the tutorial too; it hides while the gun is not owned. It sits
    // in the action column's second row, where the buy buttons show for locked guns.
    Button& equip = ui_button(scene, "EquipButton", panel, {kBottomRight, {220, 64}, {-14, 98}}, "",
                              shop_style::kTab);
    ui_text(scene, "Label", equip.game_object(), {kCenter, {220, 64}, {0, 0}}, "Equip", 24);
    ui_text(scene, "Hint", equip.game_object(), {kTop, {220, 30}, {0, 34}}, "TAP TO EQUIP", 20,
            TextAnchor::MiddleCenter, shop_style::kGold)
        .game_object()
        .set_active(false);
    on_shop(equip, shop, [](GunSelection& s) { s.SelectinLoadOut(); });
    auto& sprite = equip.game_object().add_component<activesprite>();
    // A second listener on the same click: the shop updates the loadout, and this one tells the
    // button's own activesprite.
    equip.on_click.add_listener([ref = Ref<activesprite>(sprite)] {
        if (ref) ref->loadoutselect();
    });
    // Both fields hold the same object, so hiding it through one hides it for the other as well.
    shop.selectitem = equip.game_object();
    shop.equip_button = equip.game_object();
}

void build_tutorial_hints(Scene& scene, GameObject& panel, GunSelection& shop) {
    // Step c's select hint is 2c + 2, its equip-done hint 2c + 3; hint 1 greets.
    static constexpr std::array<const char*, 11> kHints = {
        "",
        "Welcome to the armoury! Let's fill your loadout.",
        "Pick PISTOLS, then tap EQUIP to carry a pistol.",
        "Now open RIFLES.",
        "Tap EQUIP to carry this rifle.",
        "Now open SMGS.",
        "Tap EQUIP to carry this SMG.",
        "Now open SNIPERS.",
        "Tap EQUIP to carry this sniper rifle.",
        "Now open GRENADES.",
        "Tap EQUIP to carry these grenades.",
    };
    // The hints stand where the specs panel does, which the first visit hides, clear of the
    // gun, its name and its price; the greeting makes room for its button.
    constexpr float kWidth = 292.0f;
    constexpr float kTextHeight = 110.0f;
    // Room for the "GO" button: 44 high and raised by 12. The greeting is therefore 166 high and
    // the other hints 110.
    constexpr float kButtonRow = 56.0f;
    shop.shoptutorial.clear();
    // The blank hint 0 gets a node too, so that list positions equal the hint numbers. The last
    // step, c = 4, selects with hint 10, the end of the list, and so has no equip-done hint.
    for (size_t i = 0; i < kHints.size(); ++i) {
        const float height = kTextHeight + (i == 1 ? kButtonRow : 0.0f);
        GameObject& hint = ui_node(scene, "TutorialHint" + std::to_string(i), panel,
                                   {kTopRight, {kWidth, height}, {-14, -96}});
        hint.add_component<Image>().color = shop_style::kHint;
        ui_text(scene, "Text", hint, {kTop, {kWidth - 24, kTextHeight}, {0, 0}}, kHints[i], 22);
        hint.set_active(false);
        shop.shoptutorial.push_back(hint);
    }
    // The greeting's button leads on to the first step.
    GameObject& greeting = *shop.shoptutorial[1];
    // Added after the loop because the greeting is found by its number in the finished list.
    Button& go =
        ui_button(scene, "Go", greeting, {kBottom, {120, 44}, {0, 12}}, "GO", shop_style::kGo);
    on_shop(go, shop, [](GunSelection& s) { s.starttutorial(); });
}

}  // namespace sp
