/*
 * Chooses and makes the menu autopilot's touches in the gun shop. Each step() first deals with an
 * open notice, then plans once per visit, either a trial or a purchase, and performs the next
 * touch of that plan. Ownership and balances are read from the saved preferences, while the guns
 * and widgets come from the live GunSelection. When the plan is used up, it makes sure the play
 * button is showing before it reports that the shop can be left.
 */
#include "app/shop_pilot.h"

#include <array>

#include "app/menu_pilot.h"
#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "store/keys.h"

namespace sp::app {

namespace {

// Rifles first: the match starts with the rifle in hand.
constexpr std::array<int, 5> kCategoryOrder = {1, 3, 2, 0, 4};

bool owned(int category, int gun) {
    return prefs().get_int(keys::gun(category, gun)) == 1;
}

// Upgraded: something beyond the free first gun is owned.
bool upgraded(const GunSelection& shop, int category) {
    // Starts at 1 because gun 0 does not count as an upgrade.
    for (int g = 1; g < shop.gun_count(category); ++g)
        if (owned(category, g)) return true;
    return false;
}

bool affordable(const Guns& gun) {
    return gun.isbuyablewithgems ? gun.GemsPrice <= prefs().get_int(keys::Gems)
                                 : gun.GunPrice <= prefs().get_int(keys::Coins);
}

int price(const Guns& gun) {
    return gun.isbuyablewithgems ? gun.GemsPrice : gun.GunPrice;
}

GameObject* shop_widget(const GunSelection& shop, const std::string& path) {
    if (!shop.gunSelectionPanel) return nullptr;
    Transform* t = shop.gunSelectionPanel->transform().find(path);
    return t ? &t->game_object() : nullptr;
}

}  // namespace

bool ShopPilot::step() {
    const GunSelection* shop = GunSelection::ins.get();
    if (!shop || shop->tutorial_running()) return false;
    // A notice takes the whole step and leaves the plan as it is, so the remaining touches go on
    // in a later call.
    for (const Ref<GameObject>& notice : {shop->notEnoughCoins, shop->notEnoughgems})
        if (notice && notice->active_in_hierarchy()) {
            Transform* ok = notice->transform().find("Box/OkButton");
            return ok && MenuPilot::tap(&ok->game_object());
        }
    // Only the address is compared; the old shop may be gone, so shop_ must not be dereferenced.
    if (shop != shop_) planned_ = false;  // a new menu scene
    if (!planned_) plan(*shop);
    while (!plan_.empty()) {
        // Copied before the erase, which would invalidate a reference. One successful touch ends
        // the call, so the interface gets a chance to react before the next.
        const Touch next = plan_.front();
        plan_.erase(plan_.begin());
        if (touch(next)) return true;
        // A touch that found nothing to press (a notice, a hidden button) ends the plan.
        plan_.clear();
    }
    // Play shows only while an owned gun is on show: go back to the equipped rifle.
    if (!shop_widget(*shop, "Actions/PlayButton") ||
        !shop_widget(*shop, "Actions/PlayButton")->active_in_hierarchy())
        return touch({Touch::Kind::Tab, 1, {}});
    return false;
}

void ShopPilot::plan(const GunSelection& shop) {
    shop_ = &shop;
    // Set even when nothing is found to do, so an empty plan is not worked out again on every step
    // of the visit.
    planned_ = true;
    plan_.clear();
    if (!tried_ && plan_trial(shop)) return;
    plan_purchase(shop);
}

// The first locked gun of a rig category that the shop lets the player try.
bool ShopPilot::plan_trial(const GunSelection& shop) {
    // A missing FirstTimeMode0 reads as 1, so without that entry there is no trial.
    if (prefs().get_int(keys::FirstTimeMode0, 1) != 3 ||
        prefs().get_int(keys::StartingTutorial) != 1)
        return false;
    for (int c : kCategoryOrder) {
        if (c == 4) continue;  // grenades have no trial
        for (int g = 0; g < shop.gun_count(c); ++g) {
            if (owned(c, g)) continue;
            // Set when the trial is planned, not when it succeeds: if a touch of it fails, this
            // pilot does not try again.
            tried_ = true;
            plan_ = {{Touch::Kind::Tab, c, {}},
                     {Touch::Kind::Gun, g, {}},
                     {Touch::Kind::Widget, 0, "Actions/TryButton"}};
            return true;
        }
    }
    return false;
}

// Takes the first category in order that has no upgrade yet and something affordable, then its
// highest price. With 1000 coins and unowned guns at 500, 900, 900 and 1200 coins, the last is
// skipped and the second 900 wins, because >= lets a later gun replace an equal one.
bool ShopPilot::plan_purchase(const GunSelection& shop) {
    for (int c : kCategoryOrder) {
        if (upgraded(shop, c)) continue;
        int best = -1;
        for (int g = 1; g < shop.gun_count(c); ++g) {
            const Guns& gun =
                shop.GunCategories[static_cast<size_t>(c)].Gun[static_cast<size_t>(g)];
            if (owned(c, g) || !affordable(gun)) continue;
            const Guns* held =
                best < 0
                    ? nullptr
                    : &shop.GunCategories[static_cast<size_t>(c)].Gun[static_cast<size_t>(best)];
            if (!held || price(gun) >= price(*held)) best = g;
        }
        if (best < 0) continue;
        const bool gems = shop.GunCategories[static_cast<size_t>(c)]
                              .Gun[static_cast<size_t>(best)]
                              .isbuyablewithgems;
        // The order is needed: the tab brings up the category, the gun's button selects it, and
        // only then do buying and equipping apply to it.
        plan_ = {{Touch::Kind::Tab, c, {}},
                 {Touch::Kind::Gun, best, {}},
                 {Touch::Kind::Widget, 0, gems ? "Actions/BuyWithGems" : "Actions/BuyWithCoins"},
                 {Touch::Kind::Widget, 0, "EquipButton"}};
        return true;
    }
    return false;
}

bool ShopPilot::touch(const Touch& t) const {
    const GunSelection* shop = GunSelection::ins.get();
    if (!shop) return false;
    switch (t.kind) {
        case Touch::Kind::Tab:
            return MenuPilot::tap(shop_widget(*shop, "Categories/Tab" + std::to_string(t.index)));
        case Touch::Kind::Gun: {
            GameObject* list = shop->GunButtonParent.get();
            if (!list) return false;
            int seen = 0;
            for (const Transform* child : list->transform().children()) {
                // Buttons being destroyed are still among the children, so they are left out of
                // the count: with two dying buttons followed by A and B, index 1 means B. The live
                // buttons must therefore stand in gun order.
                if (child->game_object().destroying()) continue;
                if (seen++ == t.index) return MenuPilot::tap(&child->game_object());
            }
            return false;
        }
        case Touch::Kind::Widget:
            return MenuPilot::tap(shop_widget(*shop, t.path));
    }
    return false;
}

}  // namespace sp::app
