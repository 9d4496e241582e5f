// The currency shop: two tabs (coins, gems) with a rewarded-video offer each, and the notices
// for a paid reward and for no video being available.
#include <array>

#include "engine/core/engine.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_parts.h"
#include "services/advertising.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

// A small notice with an OK button that hides it again.
GameObject& notice(MenuScene& m, GameObject& parent, const char* name, const char* message,
                   glm::vec4 color) {
    // The box comes back as a reference, so the caller can store it in a menu field and still
    // reach its children by name, as build_currency_shop does with "Ok".
    GameObject& box = ui_node(m.scene, name, parent, {kCenter, {520, 200}, {0, -20}});
    box.add_component<Image>().color = kBar;
    ui_text(m.scene, "Message", box, {kTop, {500, 100}, {0, -10}}, message, 28,
            TextAnchor::MiddleCenter, color);
    Button& ok = ui_button(m.scene, "Ok", box, {kBottom, {160, 52}, {0, 18}}, "OK", kButton);
    ok.on_click.add_listener([ref = Ref<GameObject>(box)] {
        if (ref) ref->set_active(false);
    });
    // Hidden last, once its children are in place; it stays out of sight until something activates
    // it, as offer() does with the "NoVideo" notice.
    box.set_active(false);
    return box;
}

// Plays a rewarded video if one is there; pays through the menu when it completes.
void offer(Button& button, MainMenuManager& menu, void (MainMenuManager::*reward)()) {
    // `reward` is a pointer to the menu method that pays, so one function serves both the coin and
    // the gem card. The menu is held as a Ref and checked at each use, so a click after the menu
    // has gone does nothing to it.
    button.on_click.add_listener([ref = Ref<MainMenuManager>(menu), reward] {
        Advertising& ads = engine().service<Advertising>();
        // Availability is asked at each click, not when the shop is built. With no video the
        // notice is shown and the function returns, so nothing is paid.
        if (!ads.rewarded_video_available()) {
            if (MainMenuManager* mm = ref.get())
                if (mm->rewardedUnavailable) mm->rewardedUnavailable->set_active(true);
            return;
        }
        // The payout sits in the completion callback, not after this call. The callback carries
        // its own copies of `ref` and `reward` and checks the menu again, because the scene may
        // have changed while the video played.
        ads.show_rewarded_video([ref, reward] {
            if (MainMenuManager* mm = ref.get()) (mm->*reward)();
        });
    });
}

GameObject& offer_card(MenuScene& m, GameObject& page, const char* amount, const char* icon,
                       glm::vec4 color, void (MainMenuManager::*reward)()) {
    // The card is a direct child of `page`, which build_currency_shop relies on when it climbs
    // from the returned card to its parent.
    GameObject& card = ui_node(m.scene, "Offer", page, {kCenter, {420, 300}, {0, -50}});
    card.add_component<Image>().color = kCard;
    ui_image(m.scene, "Icon", card, {kTop, {110, 110}, {0, -24}}, color, icon);
    ui_text(m.scene, "Amount", card, {kTop, {400, 50}, {0, -144}}, amount, 36,
            TextAnchor::MiddleCenter, color)
        .font_style = FontStyle::Bold;
    Button& watch =
        ui_button(m.scene, "WatchVideo", card, {kBottom, {300, 60}, {0, 22}}, "WATCH VIDEO", kPlay);
    offer(watch, m.menu, reward);
    return card;
}

}  // namespace

void build_currency_shop(MenuScene& m) {
    MainMenuManager& menu = m.menu;
    GameObject& panel = ui_panel(m.scene, "CoinsShopPanel", m.canvas, false);
    ui_backdrop(m.scene, panel, kSolidPanel);
    ui_text(m.scene, "Title", panel, {kTop, {600, 60}, {0, -100}}, "SHOP", 44,
            TextAnchor::MiddleCenter, kAccent)
        .font_style = FontStyle::Bold;
    std::array<Ref<GameObject>, 2> pages;
    // offer_card returns the card, but the tabs must switch the whole page, so one step up to the
    // parent gives the "CoinsPage" panel. The same is done for the gems.
    pages[0] = offer_card(m, ui_panel(m.scene, "CoinsPage", panel), "+500 COINS", "coin", kGold,
                          &MainMenuManager::rewardComplete_cash)
                   .transform()
                   .parent()
                   ->game_object();
    pages[1] = offer_card(m, ui_panel(m.scene, "GemsPage", panel, false), "+10 GEMS", "gem", kGem,
                          &MainMenuManager::rewardComplete_diamonds)
                   .transform()
                   .parent()
                   ->game_object();
    const char* const labels[] = {"COINS", "GEMS"};
    for (int i = 0; i < 2; ++i) {
        // Tab 0 lands at x = 0 * 240 - 120 = -120 and tab 1 at 120; at 220 wide they leave a gap
        // of 20.
        Button& tab = ui_button(m.scene, labels[i], panel,
                                {kTop, {220, 56}, {static_cast<float>(i * 240 - 120), -170}},
                                labels[i], kButton);
        // The index is shared: 0 is coins and 1 is gems in `labels`, `pages`, shopbutton and
        // shop_buttons. Keep the four in the same order.
        bind(tab, menu, &MainMenuManager::shopbutton, i);
        // `pages` is captured by value, since the local array is gone when a tab is clicked.
        tab.on_click.add_listener([pages, i] {
            for (size_t p = 0; p < pages.size(); ++p)
                if (pages[p]) pages[p]->set_active(static_cast<int>(p) == i);
        });
        menu.shop_buttons.emplace_back(tab.game_object());
    }
    // The amounts here and on the offer cards are only text. The payment itself is made by the
    // menu's rewardComplete methods, so a changed reward has to be changed in each place.
    menu.rewardedComplete_coins = notice(m, panel, "CoinsRewarded", "500 COINS ADDED", kGold);
    menu.rewardedComplete_diamonds = notice(m, panel, "GemsRewarded", "10 GEMS ADDED", kGem);
    GameObject& none = notice(m, panel, "NoVideo", "NO VIDEO AVAILABLE\nTRY AGAIN LATER", kText);
    // This OK gets a second listener besides the hiding one from notice(), so the menu is told as
    // well. The lookup depends on the name "Ok" that notice() gives its button.
    if (auto* ok = none.transform().find("Ok")->game_object().get_component<Button>())
        bind(*ok, menu, &MainMenuManager::DisableRewardedVideo);
    menu.rewardedUnavailable = none;
    menu.coins_shoppnl = panel;
}

}  // namespace sp
