// The gun shop's panel: tabs down the left, the gun turning on the 3D stage seen through the
// middle, specs on the right, the gun list and the loadout strip along the bottom, the action
// buttons bottom right.
#include "scenes/shop/gun_shop_builder.h"

#include "engine/ui/rect_transform.h"
#include "frontend/ShopPanelHooks.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/shop/gun_preview_stage.h"
#include "scenes/shop/gun_shop_parts.h"

namespace sp {

using namespace ui_anchor;

namespace {

// Category 1, index 2 gives "gun_icon_1_2".
std::string icon_of(int category, int index) {
    return "gun_icon_" + std::to_string(category) + "_" + std::to_string(index);
}

// Takes the fields that guns and grenades have in common. The icon and the model are left unset:
// shop_categories adds the first and build_gun_shop the second.
Guns shop_gun(const std::string& name, const std::string& description, const GunPrice& price,
              const GunRatings& ratings) {
    Guns gun;
    gun.GunName = name;
    gun.GunDesc = description;
    gun.GunPrice = price.coins;
    gun.GemsPrice = price.gems;
    gun.isbuyablewithgems = price.with_gems;
    gun.GunDamage = ratings.damage;
    gun.GunAccuracy = ratings.accuracy;
    gun.GunThread = ratings.third;
    return gun;
}

void build_top_bar(Scene& scene, GameObject& panel, GunSelection& shop) {
    GameObject& bar = ui_node(scene, "TopBar", panel, {kTop, {1280, 72}, {0, 0}});
    bar.add_component<Image>().color = shop_style::kBar;
    ui_text(scene, "Title", bar, {kLeft, {300, 72}, {24, 0}}, "GUN SHOP", 40,
            TextAnchor::MiddleLeft, shop_style::kGold);
    ui_image(scene, "CoinIcon", bar, {kRight, {36, 36}, {-330, 0}}, shop_style::kGold, "coin");
    // The shop keeps this text and the gem one below, so that it can write the balances into them;
    // "0" is what they are built with.
    shop.coins = ui_text(scene, "Coins", bar, {kRight, {150, 72}, {-176, 0}}, "0", 30,
                         TextAnchor::MiddleLeft);
    ui_image(scene, "GemIcon", bar, {kRight, {36, 36}, {-140, 0}}, shop_style::kGem, "gem");
    shop.gems =
        ui_text(scene, "Gems", bar, {kRight, {80, 72}, {-56, 0}}, "0", 30, TextAnchor::MiddleLeft);
    Button& more =
        ui_button(scene, "GetCurrency", bar, {kRight, {44, 44}, {-10, 0}}, "+", shop_style::kGo);
    on_shop(more, shop, [](GunSelection& s) { s.visitshop(); });
}

// The name, prices, category and description are built empty and handed to the shop's fields,
// since they depend on the gun selected. The two arrows step through the guns by calling the shop.
void build_preview_texts(Scene& scene, GameObject& panel, GunSelection& shop) {
    shop.GunName = ui_text(scene, "GunName", panel, {kTop, {620, 56}, {0, -84}}, "", 44,
                           TextAnchor::MiddleCenter, shop_style::kGold);
    GameObject& prices = ui_node(scene, "Prices", panel, {kTop, {420, 36}, {0, -142}});
    ui_image(scene, "CoinIcon", prices, {kLeft, {28, 28}, {10, 0}}, shop_style::kGold, "coin");
    shop.gunPriceText = ui_text(scene, "GunPrice", prices, {kLeft, {150, 36}, {44, 0}}, "", 26,
                                TextAnchor::MiddleLeft);
    ui_image(scene, "GemIcon", prices, {kRight, {28, 28}, {-160, 0}}, shop_style::kGem, "gem");
    shop.gemsPriceText = ui_text(scene, "GemsPrice", prices, {kRight, {150, 36}, {-4, 0}}, "", 26,
                                 TextAnchor::MiddleLeft);
    shop.catagory_name = ui_text(scene, "CatagoryName", panel, {kBottom, {520, 30}, {-40, 262}}, "",
                                 22, TextAnchor::MiddleCenter, shop_style::kMuted);
    shop.GunDesc = ui_text(scene, "GunDesc", panel, {kBottom, {640, 48}, {-40, 212}}, "", 20,
                           TextAnchor::MiddleCenter);
    Button& previous = ui_button(scene, "PreviousWeapon", panel, {kCenter, {64, 64}, {-330, 40}},
                                 "<", shop_style::kTab);
    on_shop(previous, shop, [](GunSelection& s) { s.PreviousWeapon(); });
    Button& next = ui_button(scene, "NextWeapon", panel, {kCenter, {64, 64}, {250, 40}}, ">",
                             shop_style::kTab);
    on_shop(next, shop, [](GunSelection& s) { s.NextWeapon(); });
}

// Each button is kept in a shop field as well as wired to a shop method, so the shop can show or
// hide it to suit the selected gun. Rows count up from the bottom of the column: play is 0, buying
// is 1 and the trial is 2.
void build_actions(Scene& scene, GameObject& panel, GunSelection& shop) {
    GameObject& column = ui_node(scene, "Actions", panel, {kBottomRight, {220, 320}, {-14, 14}});
    Button& play = action_button(scene, column, "PlayButton", "PLAY", 0, shop_style::kGo);
    on_shop(play, shop, [](GunSelection& s) { s.loadout_next(); });
    shop.selectBtn = play.game_object();
    Button& coins = action_button(scene, column, "BuyWithCoins", "BUY", 1, shop_style::kGold);
    on_shop(coins, shop, [](GunSelection& s) { s.BuyGunwithcoins(); });
    shop.buyBtncoins = coins.game_object();
    // This shares row 1 with the coins button and lies exactly over it, so the two must not show
    // at the same time. The equip button is placed over the same row.
    Button& gems = action_button(scene, column, "BuyWithGems", "BUY", 1, shop_style::kGem);
    on_shop(gems, shop, [](GunSelection& s) { s.BuyGunwithgems(); });
    shop.buybtngems = gems.game_object();
    Button& trial = action_button(scene, column, "TryButton", "TRY ONCE", 2, shop_style::kTab);
    on_shop(trial, shop, [](GunSelection& s) { s.tryonce(); });
    shop.tryoncebutton = trial.game_object();
}

}  // namespace

std::vector<GunsCategory> shop_categories(const GunCatalogue& catalogue) {
    // All categories are created up front, so an entry can be filed by its category number even
    // when the catalogue lists guns in mixed order. A category without guns stays as an empty
    // list.
    std::vector<GunsCategory> categories(GunSelection::kCategories);
    for (int c = 0; c < GunSelection::kCategories; ++c)
        categories[static_cast<size_t>(c)].CategoryName = catalogue.category_name(c);
    for (const GunData& data : catalogue.guns) {
        // A gun's place in its category is the order in which the catalogue lists it, but its icon
        // is named after data.index. Icon names agree with list positions only while the catalogue
        // keeps each category in index order.
        Guns gun = shop_gun(data.name, data.description, data.price, data.ratings);
        gun.GunIcon = icon_of(data.category, data.index);
        // The category is used as an index without a range check, so it has to be valid already in
        // the catalogue.
        categories[static_cast<size_t>(data.category)].Gun.push_back(std::move(gun));
    }
    for (const GrenadeData& data : catalogue.grenades) {
        Guns gun = shop_gun(data.name, data.description, data.price, data.ratings);
        // Grenade data carries no category of its own here; the fixed 4 must agree with the icon
        // names, with build_preview_model's grenade case and with the tutorial's last step.
        gun.GunIcon = icon_of(4, data.index);
        categories[4].Gun.push_back(std::move(gun));
    }
    return categories;
}

GunSelection& build_gun_shop(Scene& scene, const GunShopPlaces& places,
                             const GunCatalogue& catalogue) {
    auto& shop = places.holder.add_component<GunSelection>();
    // This comes before the panel is built: the tabs and the loadout strip loop over these
    // categories and store their buttons and slots in them. Assigning the list again later would
    // drop those references and the models.
    shop.GunCategories = shop_categories(catalogue);
    // build_quick_gun_screen looks this turntable up by name under the same stage, so the shop has
    // to be built before the quick screen.
    GameObject& table = build_preview_turntable(scene, places.stage);
    for (int c = 0; c < GunSelection::kCategories; ++c)
        for (int g = 0; g < shop.gun_count(c); ++g) {
            // A reference, so that the model is stored in the shop's own entry and not in a copy.
            Guns& gun = shop.GunCategories[static_cast<size_t>(c)].Gun[static_cast<size_t>(g)];
            // The position in the category sets the tint: gun 0 gets 0, gun 3 gets 0.5. Gun 6
            // would get 1.0, where the metal shade wraps back to that of gun 0 though the trim
            // still differs.
            gun.GunModel = build_preview_model(scene, table, "Model " + gun.GunName, c,
                                               static_cast<float>(g) / 6.0f);
        }

    GameObject& panel = places.panel;
    panel.add_component<ShopPanelHooks>().shop = shop;
    shop.gunSelectionPanel = panel;
    build_top_bar(scene, panel, shop);
    build_preview_texts(scene, panel, shop);
    build_specs(scene, panel, shop);
    build_gun_list(scene, panel, shop);
    build_loadout_strip(scene, panel, shop);
    build_actions(scene, panel, shop);
    // Over everything above while the tutorial runs; the tabs, the equip button and the hints
    // come after it so they stay reachable.
    GameObject& blocker = ui_panel(scene, "BlockUi", panel, false);
    blocker.add_component<Image>().color = shop_style::kBlock;
    shop.blockui = blocker;
    build_category_tabs(scene, panel, shop);
    build_equip_button(scene, panel, shop);
    build_tutorial_hints(scene, panel, shop);
    // The dialogs go on the overlay canvas instead of the panel, so they are drawn above it and
    // don't depend on the panel being shown.
    build_shop_dialogs(scene, places.overlay, shop);
    return shop;
}

}  // namespace sp
