// The quick gun screen: the ring of guns with arrows, four stat bars with percentages, the
// buy and play buttons and the background load's dialog. Its models turn on the shop's stage.
#include "engine/ui/scene_refs.h"
#include "frontend/MainMenuManager.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_dialog.h"
#include "scenes/shop/gun_preview_stage.h"
#include "scenes/shop/gun_shop_builder.h"
#include "scenes/shop/gun_shop_parts.h"

namespace sp {

using namespace ui_anchor;

namespace {

// Does for the quick screen what on_shop does for the shop: the listener holds a Ref, so a click
// after the screen is destroyed does nothing.
template <class Step>
void on_screen(Button& button, GunSelection1& screen, Step step) {
    button.on_click.add_listener([ref = Ref<GunSelection1>(screen), step] {
        if (GunSelection1* s = ref.get()) step(*s);
    });
}

// Builds one rating row and hands back two things: the fill image as the result and the percentage
// text through the text parameter. There is no Slider as in the shop's stat_bar, so the screen has
// to set the fill amount and the text itself.
Image& bar_with_text(Scene& scene, GameObject& parent, const char* label, float y,
                     Ref<Text>& text) {
    ui_text(scene, "Label", parent, {kTopLeft, {130, 24}, {16, y}}, label, 18,
            TextAnchor::MiddleLeft, shop_style::kMuted);
    // Wide enough for a rating that single precision writes long, such as 60.000004%.
    text = ui_text(scene, "Percent", parent, {kTopRight, {130, 24}, {-16, y}}, "0%", 18,
                   TextAnchor::MiddleRight);
    // As in the shop, the track lies 28 below the label, so a row at -14 has its track at -42.
    GameObject& track = ui_node(scene, label, parent, {kTopLeft, {260, 14}, {16, y - 28}});
    track.add_component<Image>().color = {1.0f, 1.0f, 1.0f, 0.15f};
    Image& fill = ui_image(scene, "Fill", track, {kLeft, {260, 14}, {0, 0}}, shop_style::kGold);
    fill.type = ImageType::Filled;
    fill.fill_method = FillMethod::Horizontal;
    fill.set_fill_amount(0.0f);
    return fill;
}

// The screen keeps its guns as parallel lists in which position i means the same gun everywhere.
// An entry therefore has to be added to all of them or to none, and the lookup is tested before
// the first push.
void fill_guns(Scene& scene, GunSelection1& screen, GameObject& stage,
               const GunCatalogue& catalogue) {
    // The turntable is the one build_gun_shop creates, found by its name. If it isn't there the
    // texts and ratings are still filled, but gunsModels stays empty, so its size can't be taken
    // for the number of guns.
    Transform* table = stage.transform().find("ShopTurntable");
    for (const QuickGunData& entry : catalogue.quick) {
        const GunData* gun = catalogue.weapon(entry.weapon);
        if (!gun) continue;  // the loader checked every entry
        // Name and ratings come from the full weapon data, while the price and the fire rate
        // belong to the quick entry. A gun can thus cost something else here than in the shop.
        screen.gunsName.push_back(gun->name);
        screen.gunsPrices.push_back(entry.price);
        screen.gunAccuracy.push_back(gun->ratings.accuracy);
        screen.gunDamage.push_back(gun->ratings.damage);
        screen.gunThread.push_back(gun->ratings.third);
        screen.gunFireRate.push_back(entry.fire_rate);
        if (table)
            screen.gunsModels.push_back(build_preview_model(scene, table->game_object(),
                                                            "Quick " + gun->name, gun->category,
                                                            static_cast<float>(gun->index) / 6.0f));
    }
}

void build_stats(Scene& scene, GameObject& panel, GunSelection1& screen) {
    GameObject& specs = ui_node(scene, "Stats", panel, {kTopRight, {292, 300}, {-14, -90}});
    specs.add_component<Image>().color = shop_style::kSide;
    // Position decides which rating a bar shows, as in the shop, with fire rate added as the
    // fourth. Rows are 70 apart, and the last track, at -252 and 14 high, still ends inside the
    // box of 300.
    screen.fillerImages = {bar_with_text(scene, specs, "ACCURACY", -14, screen.gunAccuracy_text),
                           bar_with_text(scene, specs, "DAMAGE", -84, screen.gundamage_text),
                           bar_with_text(scene, specs, "HANDLING", -154, screen.gunThread_text),
                           bar_with_text(scene, specs, "FIRE RATE", -224, screen.gunFireRate_text)};
}

void build_buttons(Scene& scene, GameObject& panel, GunSelection1& screen) {
    // The arrows have the same size and place as the shop's, on either side of the model, which
    // turns on the same stage.
    Button& previous = ui_button(scene, "PreviousWeapon", panel, {kCenter, {64, 64}, {-330, 40}},
                                 "<", shop_style::kTab);
    on_screen(previous, screen, [](GunSelection1& s) { s.PreviousWeapon(); });
    Button& next = ui_button(scene, "NextWeapon", panel, {kCenter, {64, 64}, {250, 40}}, ">",
                             shop_style::kTab);
    on_screen(next, screen, [](GunSelection1& s) { s.NextWeapon(); });
    // Two rows are in use here: row 1 starts at 84 and ends at 148, within the column's 160.
    // Buying and playing have a row each, so unlike the shop's buy buttons they don't overlap when
    // both show.
    GameObject& column = ui_node(scene, "Actions", panel, {kBottomRight, {220, 160}, {-14, 14}});
    Button& buy = action_button(scene, column, "BuyButton", "BUY", 1, shop_style::kGold);
    on_screen(buy, screen, [](GunSelection1& s) { s.BuyGun(); });
    screen.buyBtn = buy.game_object();
    Button& play = action_button(scene, column, "PlayButton", "PLAY", 0, shop_style::kGo);
    on_screen(play, screen, [](GunSelection1& s) { s.SelectGun(); });
    screen.selectBtn = play.game_object();
    // Top right: the menu's own back button holds the bottom-left corner.
    Button& back = ui_button(scene, "QuickBackButton", panel, {kTopRight, {140, 52}, {-14, -10}},
                             "BACK", shop_style::kTab);
    on_screen(back, screen, [](GunSelection1& s) { s.BackToMainMenu(); });
}

// Both dialogs go on the canvas passed in, which is the overlay, so they lie above the quick panel
// and aren't its children.
void build_dialogs(Scene& scene, GameObject& canvas, GunSelection1& screen) {
    auto [notice, box] =
        menu_dialog(scene, "QuickNotEnoughCoins", canvas, {520, 200}, "NOT ENOUGH COINS");
    ui_text(scene, "Text", box, {kCenter, {480, 50}, {0, -20}}, "Win matches to earn more coins.",
            24);
    screen.notEnoughCoins = notice;
    GameObject& loading = ui_panel(scene, "QuickLoadingDialog", canvas, false);
    ui_backdrop(scene, loading, {0.02f, 0.02f, 0.03f, 1.0f});
    ui_text(scene, "Title", loading, {kCenter, {600, 70}, {0, 80}}, "LOADING", 52,
            TextAnchor::MiddleCenter, shop_style::kGold);
    Image& bar =
        ui_image(scene, "LoadingBar", loading, {kCenter, {700, 24}, {0, 0}}, shop_style::kGold);
    bar.type = ImageType::Filled;
    bar.fill_method = FillMethod::Horizontal;
    // Bar and text start in step, at 0 and "0%". The screen holds both and has to update them
    // together during the load.
    bar.set_fill_amount(0.0f);
    screen.loadingBar = bar;
    screen.loadingText =
        ui_text(scene, "Percent", loading, {kCenter, {200, 40}, {0, -50}}, "0%", 28);
    screen.LoadingDailog = loading;
}

}  // namespace

// Call this after build_gun_shop for the same stage, because fill_guns needs the turntable made
// there. The component sits on the quick panel itself, whereas the shop's sits on a separate
// holder, so here the panel and its logic share one object.
GunSelection1& build_quick_gun_screen(Scene& scene, const GunShopPlaces& places,
                                      const GunCatalogue& catalogue) {
    GameObject& panel = ui_panel(scene, "QuickGunPanel", places.canvas, false);
    auto& screen = panel.add_component<GunSelection1>();
    screen.gunSelectionPanel = panel;
    fill_guns(scene, screen, places.stage, catalogue);
    GameObject& bar = ui_node(scene, "TopBar", panel, {kTop, {1280, 72}, {0, 0}});
    bar.add_component<Image>().color = shop_style::kBar;
    ui_text(scene, "Title", bar, {kLeft, {400, 72}, {24, 0}}, "QUICK GUNS", 40,
            TextAnchor::MiddleLeft, shop_style::kGold);
    // The name and the price are built empty; what they say depends on the gun picked from the
    // ring.
    screen.gunnameTxt = ui_text(scene, "GunName", panel, {kTop, {620, 56}, {0, -84}}, "", 44,
                                TextAnchor::MiddleCenter, shop_style::kGold);
    GameObject& price = ui_node(scene, "PricePanel", panel, {kTop, {260, 40}, {0, -142}});
    ui_image(scene, "CoinIcon", price, {kLeft, {28, 28}, {10, 0}}, shop_style::kGold, "coin");
    screen.gunPrice =
        ui_text(scene, "Price", price, {kLeft, {200, 40}, {46, 0}}, "", 26, TextAnchor::MiddleLeft);
    build_stats(scene, panel, screen);
    build_buttons(scene, panel, screen);
    build_dialogs(scene, places.overlay, screen);
    return screen;
}

}  // namespace sp
