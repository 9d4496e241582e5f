// The gun shop's dialogs over the whole menu: the not-enough notices, the loading dialog
// with its bar and hints, and the loadout-ready panel that ends the first visit.
#include "engine/ui/scene_refs.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_dialog.h"
#include "scenes/panel_slides.h"
#include "scenes/shop/gun_shop_parts.h"

namespace sp {

using namespace ui_anchor;

namespace {

// Hints of the loading dialog; the team deathmatch line-up shows entry 17.
const std::vector<std::string>& loading_hints() {
    // The list is built once, on the first call. Entries count from zero, so 17 is the last of
    // these 18 lines; adding or removing a line above it would move the line-up's hint to another
    // number.
    static const std::vector<std::string> hints = {
        "Aim for the head: headshots end fights faster.",
        "Crouch behind cover while you reload.",
        "Medkits heal you in a moment; keep one for the last fight.",
        "Grenades clear soldiers out of cover.",
        "Snipers shine at range; switch to a pistol up close.",
        "Strafe while you shoot to spoil the enemy's aim.",
        "Every won level pays coins for better guns.",
        "Gems buy the rarest guns in the shop.",
        "Try a locked gun once before you buy it.",
        "Kill streaks raise your best streak in the profile.",
        "Auto fire shoots for you when the crosshair turns red.",
        "Reload between fights, not during them.",
        "The shotgun hits hardest up close.",
        "Sub-machine guns fire fastest of all.",
        "A full loadout has one gun from each category.",
        "Sensitivity can be changed in the settings.",
        "Bots come in waves; do not waste your grenades.",
        "Get ready: the team match is about to begin!",
    };
    return hints;
}

// Builds one notice; the coins and gems versions differ in name, title and text but share their
// layout and buttons. The caller stores the returned panel in the shop, which needs it to show and
// dismiss the notice.
GameObject& notice(Scene& scene, GameObject& canvas, GunSelection& shop, const char* name,
                   const char* title, const char* text) {
    auto [panel, box] = menu_dialog(scene, name, canvas, {540, 260}, title);
    ui_text(scene, "Text", box, {kCenter, {500, 60}, {0, 10}}, text, 24);
    Button& ok =
        ui_button(scene, "OkButton", box, {kBottom, {180, 56}, {-100, 20}}, "OK", shop_style::kTab);
    // The shop method takes no argument saying which notice was open, so the same handler serves
    // both.
    on_shop(ok, shop, [](GunSelection& s) { s.DisbaleNotEnough(); });
    Button& more = ui_button(scene, "GetMoreButton", box, {kBottom, {180, 56}, {100, 20}},
                             "GET MORE", shop_style::kGo);
    // Dismisses the notice first and then makes the same visitshop call as the "+" button of the
    // top bar, so the notice isn't left lying over what opens.
    on_shop(more, shop, [](GunSelection& s) {
        s.DisbaleNotEnough();
        s.visitshop();
    });
    slide_panel(panel, box);
    return panel;
}

void loading_dialog(Scene& scene, GameObject& canvas, GunSelection& shop) {
    GameObject& panel = ui_panel(scene, "ShopLoadingDialog", canvas, false);
    // The backdrop has an alpha of 1, so nothing of the menu shows through while loading.
    ui_backdrop(scene, panel, {0.02f, 0.02f, 0.03f, 1.0f});
    ui_text(scene, "Title", panel, {kCenter, {600, 70}, {0, 80}}, "LOADING", 52,
            TextAnchor::MiddleCenter, shop_style::kGold);
    GameObject& track = ui_node(scene, "Track", panel, {kCenter, {700, 24}, {0, 0}});
    track.add_component<Image>().color = {1.0f, 1.0f, 1.0f, 0.15f};
    Image& bar =
        ui_image(scene, "LoadingBar", track, {kCenter, {700, 24}, {0, 0}}, shop_style::kGold);
    // With a horizontal fill the image keeps its full size and shows a share of it: an amount of
    // 0.25 covers 175 of the 700 units. The track underneath has the same size and marks the part
    // still to come.
    bar.type = ImageType::Filled;
    bar.fill_method = FillMethod::Horizontal;
    bar.set_fill_amount(0.0f);
    // The dialog doesn't move its own bar or pick its own hint. It hands the bar, the hint text,
    // the list of hints and the panel to the shop, which drives them.
    shop.loadingbar = bar;
    shop.loading_instruction_text =
        ui_text(scene, "Hint", panel, {kCenter, {900, 60}, {0, -70}}, "", 26);
    shop.loading_instruction = loading_hints();
    shop.LoadingDailog = panel;
}

void loadout_ready(Scene& scene, GameObject& canvas, GunSelection& shop) {
    auto [panel, box] =
        menu_dialog(scene, "LoadoutReadyPanel", canvas, {600, 300}, "LOADOUT READY");
    ui_text(scene, "Text", box, {kCenter, {560, 80}, {0, 10}},
            "One gun of every kind is in your loadout. Buy better ones with the coins you win!",
            22);
    Button& ok = ui_button(scene, "OkButton", box, {kBottom, {200, 60}, {0, 20}}, "LET'S GO",
                           shop_style::kGo);
    // It slides away before it goes.
    auto& slides = slide_panel(panel, box);
    // Unlike the notices' buttons this one closes the slide animation directly, without going
    // through the shop. The listener holds a Ref and tests it, so a click after the animation is
    // gone does nothing.
    ok.on_click.add_listener([ref = Ref<uianim::UiAnimation>(slides)] {
        if (ref) ref->close();
    });
    shop.loadoutisreadypnl = panel;
}

}  // namespace

// The canvas here is the overlay that build_gun_shop passes on. Each dialog ends up in a shop
// field, and that is how the shop reaches them later.
void build_shop_dialogs(Scene& scene, GameObject& canvas, GunSelection& shop) {
    shop.notEnoughCoins = notice(scene, canvas, shop, "NotEnoughCoins", "NOT ENOUGH COINS",
                                 "Win matches to earn more coins.");
    shop.notEnoughgems = notice(scene, canvas, shop, "NotEnoughGems", "NOT ENOUGH GEMS",
                                "Win matches to earn more gems.");
    loading_dialog(scene, canvas, shop);
    loadout_ready(scene, canvas, shop);
}

}  // namespace sp
