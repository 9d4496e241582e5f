// The gun shop: the first visit and its tutorial, buying, equipping, the loadout it stores,
// the trial of a locked gun and its return, and the bad input it survives.
#include <gtest/gtest.h>

#include "frontend/gun_shop_fixture.h"

namespace sp::test {
namespace {

// Gives the tests their suite name; the setup and the helpers come from GunShopTest.
class GunShop : public GunShopTest {};

// Leaves out skip_tutorial, so the shop opens as it does for a new player.
TEST_F(GunShop, FirstVisitOwnsAndEquipsTheFirstGunOfEveryCategory) {
    open_shop();
    for (const char* owned : {"Gun00", "Gun10", "Gun20", "Gun30", "Gun40"})
        EXPECT_EQ(key(owned), 1) << owned;
    EXPECT_EQ(key("Gun01"), 0);
    for (int slot : shop().equipeditemslots)
        EXPECT_EQ(slot, 0);
    EXPECT_FALSE(shown(shop().gunsspecification));
    EXPECT_TRUE(shown(shop().blockui));
    // Only the pistol tab answers, and it wears the hint.
    for (int c = 1; c < GunSelection::kCategories; ++c)
        EXPECT_FALSE(tap_tab(c)) << c;
    // The refused taps must not have moved the selection either.
    EXPECT_EQ(GunSelection::currentCategorry, 0);
    // The slot's icon object already exists but is fully transparent, with alpha 0.
    const Image* slot_icon = child_component<Image>(shop().GunCategories[2].LoadSlot.get(), 0);
    ASSERT_NE(slot_icon, nullptr);
    EXPECT_EQ(slot_icon->color.w, 0.0f);
    EXPECT_TRUE(shown(child_object(shop().GunCategories[0].CatagoryButton.get(), 0)));
}

TEST_F(GunShop, TheTutorialLeadsThroughEveryCategoryAndEndsAfterTheFifthEquip) {
    open_shop();
    EXPECT_FALSE(tap_shop("Actions/PlayButton")) << "the blocker covers the shop";
    // Each category uses two hints: 2c + 1 points at its tab and 2c + 2 at the equip button. For
    // category 1, opening the tab swaps hint 3 for 4, and equipping swaps 4 for 5, the tab hint of
    // category 2.
    const auto hint = [this](int i) { return shown(shop().shoptutorial[static_cast<size_t>(i)]); };
    for (int c = 0; c < GunSelection::kCategories; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(tap_tab(c));
        EXPECT_TRUE(hint(2 * c + 2));
        EXPECT_FALSE(hint(2 * c + 1));
        EXPECT_EQ(shop().equiped, c);
        // The next tab stays shut until this one's gun is equipped.
        if (c + 1 < GunSelection::kCategories) {
            EXPECT_FALSE(tap_tab(c + 1));
        }
        ASSERT_TRUE(tap_shop("EquipButton"));
        EXPECT_TRUE(shown(shop().pngsloadout[static_cast<size_t>(c)]->game_object()));
        EXPECT_FALSE(hint(2 * c + 2));
        // The last category has no following tab to point at.
        if (c + 1 < GunSelection::kCategories) {
            EXPECT_TRUE(hint(2 * c + 3));
        }
    }
    // The blocker lifts with the last equip, but the finished state, gun_tutorial = 3, is saved
    // only after a delay.
    EXPECT_FALSE(shown(shop().blockui));
    EXPECT_TRUE(shown(shop().gunsspecification));
    EXPECT_NE(key("gun_tutorial"), 3);
    // 88 and 2 more frames bracket the delay: 90 frames are 1.5 s at 60 frames per second.
    frames(88);
    EXPECT_NE(key("gun_tutorial"), 3) << "not before 1.5 s";
    frames(2);
    EXPECT_EQ(key("gun_tutorial"), 3);
    EXPECT_TRUE(shown(shop().loadoutisreadypnl));
}

TEST_F(GunShop, ATutorialValuePastItsEndNeverRestartsItNorResetsTheLoadout) {
    skip_tutorial();
    // Has to follow skip_tutorial, which writes 3 to the same key.
    engine.prefs().set_int("gun_tutorial", 4);
    // Ownership keys join the category and gun digits, so this is gun 3 of category 1, the gun
    // that seconditem selects below.
    engine.prefs().set_int("Gun13", 1);
    engine.prefs().set_int("seconditem", 3);
    open_shop();
    frames(100);  // the loadout keys are read 1.5 s after the shop opens
    EXPECT_FALSE(shown(shop().blockui));
    EXPECT_TRUE(shown(shop().gunsspecification));
    EXPECT_TRUE(tap_tab(2));
    // Slots count from 0 and the saved names from one, so seconditem belongs to slot 1.
    EXPECT_EQ(shop().equipeditemslots[1], 3);
    EXPECT_EQ(key("gun_tutorial"), 4);
}

TEST_F(GunShop, PurchasesPayTheirPriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        const char* what;
        int category, gun;
        int coins, gems;
        bool owned;
        int coins_after, gems_after;
    };
    // The rows share one engine and its stored keys, so each pass sets its balances and ownership
    // again before it opens the shop.
    const Case cases[] = {
        {"coins equal to the price", 0, 1, 1500, 0, true, 0, 0},
        {"one coin short", 0, 1, 1499, 0, false, 1499, 0},
        {"gems equal to the price", 0, 3, 0, 40, true, 0, 0},
        {"gems short", 0, 3, 5000, 39, false, 5000, 39},
        {"a negative balance", 1, 1, -20, 0, false, -20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.prefs().set_int("Coins", c.coins);
        engine.prefs().set_int("gems", c.gems);
        // An earlier row may have bought this gun: the first row leaves Gun01 owned, and the
        // second needs it locked again. skip_tutorial grants only gun 0 of each category, so it
        // does not undo this.
        engine.prefs().delete_key("Gun" + std::to_string(c.category) + std::to_string(c.gun));
        skip_tutorial();
        open_shop();
        show_gun(c.category, c.gun);
        // The currency comes from the shop's own gun data, and it decides which button is tapped
        // and which notice is expected.
        const bool gems = shop()
                              .GunCategories[static_cast<size_t>(c.category)]
                              .Gun[static_cast<size_t>(c.gun)]
                              .isbuyablewithgems;
        // Each gun shows only the button of its own currency.
        EXPECT_EQ(shown(shop().buybtngems), gems);
        EXPECT_EQ(shown(shop().buyBtncoins), !gems);
        ASSERT_TRUE(tap_shop(gems ? "Actions/BuyWithGems" : "Actions/BuyWithCoins"));
        EXPECT_EQ(key("Gun" + std::to_string(c.category) + std::to_string(c.gun)) == 1, c.owned);
        EXPECT_EQ(key("Coins"), c.coins_after);
        EXPECT_EQ(key("gems"), c.gems_after);
        const Ref<GameObject>& notice = gems ? shop().notEnoughgems : shop().notEnoughCoins;
        // The notice for the gun's currency appears exactly when the purchase was refused.
        EXPECT_EQ(shown(notice), !c.owned);
        if (c.owned) {
            // Both price labels change, whichever currency was paid, and the equip button takes
            // the place of the buy button.
            EXPECT_EQ(shop().gunPriceText->text, "Unlocked");
            EXPECT_EQ(shop().gemsPriceText->text, "Unlocked");
            EXPECT_TRUE(shown(shop().selectitem));
            EXPECT_FALSE(shown(shop().buyBtncoins));
        }
        // The stored balance stays at -20; it is only counted as 0 when compared with the price.
        if (c.coins < 0) {
            EXPECT_TRUE(logged("is negative; counting 0"));
        }
    }
}

TEST_F(GunShop, TwoBuysInOneFramePayOnce) {
    engine.prefs().set_int("Coins", 10000);
    skip_tutorial();
    open_shop();
    show_gun(1, 1);
    // Calling the handler directly runs both purchases with no frame between them, so a guard that
    // relies on the buttons being refreshed would come too late.
    shop().BuyGunwithcoins();
    shop().BuyGunwithcoins();
    // One payment of 4000 was taken; a second would have left 2000.
    EXPECT_EQ(key("Coins"), 6000);
    EXPECT_EQ(key("Gun11"), 1);
    EXPECT_EQ(key("Gun_TryOnce11"), 1);
}

TEST_F(GunShop, TheNoticeStaysUntilClosed) {
    engine.prefs().set_int("Coins", 0);
    skip_tutorial();
    open_shop();
    show_gun(0, 1);
    ASSERT_TRUE(tap_shop("Actions/BuyWithCoins"));
    // More than three seconds, long enough to expose a notice that closes itself on a short timer.
    frames(200);
    EXPECT_TRUE(shown(shop().notEnoughCoins));
    // The notice lies outside GunSelectionPanel, so its path must not go through tap_shop.
    ASSERT_TRUE(tap("NotEnoughCoins/Box/OkButton"));
    EXPECT_FALSE(shown(shop().notEnoughCoins));
}

TEST_F(GunShop, EquippingFillsTheLoadoutThatPlayStoresAndLoadsTheMap) {
    engine.prefs().set_int("Coins", 20000);
    engine.prefs().set_int("gems", 500);
    skip_tutorial();
    open_shop();
    // With this map chosen, Play ends in the scene "new map1" checked at the end.
    engine.prefs().set_int("currentmap", 3);
    const struct {
        int category, gun;
        bool gems;
    } picks[] = {{0, 2, false}, {1, 3, false}, {2, 3, true}, {3, 1, true}, {4, 1, false}};
    // Every pick is a gun other than 0, so a slot left at its default would show up in the keys
    // checked after Play.
    for (const auto& p : picks) {
        show_gun(p.category, p.gun);
        ASSERT_TRUE(tap_shop(p.gems ? "Actions/BuyWithGems" : "Actions/BuyWithCoins"));
        // The button's first child is its label, which follows the gun from bought to equipped.
        EXPECT_EQ(child_component<Text>(shop().selectitem.get(), 0)->text, "Equip");
        ASSERT_TRUE(tap_shop("EquipButton"));
        EXPECT_EQ(child_component<Text>(shop().selectitem.get(), 0)->text, "Equipped");
        EXPECT_EQ(shop().equipeditemslots[static_cast<size_t>(p.category)], p.gun);
    }
    // Equipping stores nothing yet.
    EXPECT_EQ(key("seconditem"), 0);
    // Play is the step that copies the five slots into the saved item keys.
    ASSERT_TRUE(tap_shop("Actions/PlayButton"));
    EXPECT_EQ(key("firstitem"), 2);
    EXPECT_EQ(key("seconditem"), 3);
    EXPECT_EQ(key("thirditem"), 3);
    EXPECT_EQ(key("fourthitem"), 1);
    EXPECT_EQ(key("fifthitem"), 1);
    EXPECT_TRUE(shown(shop().LoadingDailog));
    EXPECT_FALSE(shown(menu().GunsModleObject));
    // The loading dialog holds the menu for a little over three seconds: after 190 frames the
    // scene is unchanged, and after 205 the map is active.
    frames(190);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
    frames(15);
    EXPECT_EQ(engine.scenes().active_scene_name(), "new map1");
}

TEST_F(GunShop, PlayRightAfterAWonMatchKeepsTheSavedLoadout) {
    skip_tutorial();
    engine.prefs().set_int("Gun13", 1);
    engine.prefs().set_int("seconditem", 3);
    // Together with the level chosen below, this makes the menu open straight on the gun shop, so
    // the test uses open_menu_closed and never taps the store button.
    engine.prefs().set_int("levelcomplete", 1);
    LevelSelection::currentMap = 1;
    LevelSelection::currentLevel = 1;
    open_menu_closed();
    ASSERT_EQ(menu().CurrentPanelState, panelState::GunSelection);
    // No frames are waited for here, unlike the other tests that read saved slots after 1.5 s. The
    // slots must already be filled, or Play would write gun 0 over the saved choice of 3.
    EXPECT_EQ(shop().equipeditemslots[1], 3);
    ASSERT_TRUE(tap_shop("Actions/PlayButton"));
    EXPECT_EQ(key("seconditem"), 3);
}

TEST_F(GunShop, NextAndPreviousWrapWithinTheCategory) {
    skip_tutorial();
    open_shop();
    // Gun 4 is the last of category 0, so Next goes to 0 and Previous returns to 4.
    show_gun(0, 4);
    ASSERT_TRUE(tap_shop("NextWeapon"));
    EXPECT_EQ(GunSelection::currentGun, 0);
    ASSERT_TRUE(tap_shop("PreviousWeapon"));
    EXPECT_EQ(GunSelection::currentGun, 4);
    EXPECT_EQ(shop().GunName->text, "Twin Hornets");
    EXPECT_TRUE(shown(shop().GunCategories[0].Gun[4].GunModel));
    // Stepping away must also hide the model shown before, or two guns would be displayed at once.
    EXPECT_FALSE(shown(shop().GunCategories[0].Gun[0].GunModel));
}

TEST_F(GunShop, TheStatBarsGrowToTheGunsRatings) {
    skip_tutorial();
    open_shop();
    show_gun(3, 0);
    const Guns& gun = shop().GunCategories[3].Gun[0];
    // Right after the gun is shown the bar is still on its way up, so the final values are
    // compared only after 70 frames.
    EXPECT_LT(shop().fillerImages[1]->value(), gun.GunDamage);
    frames(70);
    EXPECT_FLOAT_EQ(shop().fillerImages[0]->value(), gun.GunAccuracy);
    EXPECT_FLOAT_EQ(shop().fillerImages[1]->value(), gun.GunDamage);
    EXPECT_FLOAT_EQ(shop().fillerImages[2]->value(), gun.GunThread);
    EXPECT_FLOAT_EQ(shop().item1slider->value(), gun.GunDamage);
}

TEST_F(GunShop, TheTryButtonShowsForLockedGunsOnceTheFirstMatchHasBegun) {
    struct Case {
        const char* what;
        int category, gun;
        int first_match, controls_tutorial;
        bool shown;
    };
    // The first row meets every condition for a trial. Each of the others breaks one: the gun is
    // owned, the category is 4, the first match has not been reached, or the controls tutorial is
    // not done.
    const Case cases[] = {
        {"locked rifle", 1, 2, 3, 1, true},
        {"owned rifle", 1, 0, 3, 1, false},
        {"grenades", 4, 1, 3, 1, false},
        {"before the first match", 1, 2, 1, 1, false},
        {"before the controls tutorial", 1, 2, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.prefs().set_int("Firsttimemode0", c.first_match);
        engine.prefs().set_int("starting_tutorial", c.controls_tutorial);
        skip_tutorial();
        open_shop();
        show_gun(c.category, c.gun);
        EXPECT_EQ(shown(shop().tryoncebutton), c.shown);
    }
}

TEST_F(GunShop, ATrialOfTheThirdRifleHandsOverWeaponSevenAndComesBackToTheShop) {
    engine.prefs().set_int("Firsttimemode0", 3);
    engine.prefs().set_int("starting_tutorial", 1);
    skip_tutorial();
    open_menu_closed();
    // Enters through mode, map and level selection instead of the store button, because the return
    // from the trial must lead back to this point.
    ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
    ASSERT_TRUE(tap("ModeSelection/NextButton"));
    ASSERT_TRUE(tap("MapSelection/NextButton"));
    ASSERT_TRUE(tap("LevelSelectionPanel/LevelPlayButton"));
    ASSERT_EQ(menu().CurrentPanelState, panelState::GunSelection);
    show_gun(1, 2);
    ASSERT_TRUE(tap_shop("Actions/TryButton"));
    EXPECT_TRUE(shown(shop().LoadingDailog));
    frames(210);
    ASSERT_EQ(engine.scenes().active_scene_name(), "tryoncemap");
    // Counted across the categories, gun 2 of category 1 is 5 + 2 = 7, as category 0 holds guns 0
    // to 4.
    EXPECT_EQ(key("trygun"), 7);
    // Marks a trial under way. The menu reads it when it loads again and sets it back to 0, as
    // checked below.
    EXPECT_EQ(key("tryonce"), 1);

    // The trial's end loads the menu again: the shop reopens on the same level.
    ASSERT_TRUE(engine.scenes().load_now(kMainMenuScene));
    // Lets the reloaded menu start up and choose its panel before it is inspected.
    frames(2);
    EXPECT_EQ(key("tryonce"), 0);
    EXPECT_EQ(menu().CurrentPanelState, panelState::GunSelection);
    EXPECT_TRUE(shown(menu().gunSelection));
    EXPECT_FALSE(shown(menu().mainMenuPanel));
    EXPECT_FALSE(shown(menu().header));
}

TEST_F(GunShop, SavedChoicesOutsideTheirCategoryFallBackToTheNearestGun) {
    engine.prefs().set_int("firstitem", 9);
    engine.prefs().set_int("thirditem", -3);
    engine.prefs().set_int("fourthitem", 1);
    // The selection is static and outlives a scene, so it can be set before the shop exists; the
    // fixture resets it before and after each test.
    GunSelection::currentCategorry = 9;
    GunSelection::currentGun = 40;
    skip_tutorial();
    open_shop();
    EXPECT_TRUE(logged("showing 4"));
    // The saved item keys are read 1.5 s after the shop opens, which is 90 frames.
    frames(90);
    // Values are limited to the category's range: 9 becomes the last gun, 4, and -3 becomes 0,
    // while the valid 1 is kept.
    EXPECT_EQ(shop().equipeditemslots[0], 4);
    EXPECT_EQ(shop().equipeditemslots[2], 0);
    EXPECT_EQ(shop().equipeditemslots[3], 1);
    EXPECT_TRUE(logged("saved firstitem = 9 is outside category 0"));
    EXPECT_TRUE(logged("saved thirditem = -3 is outside category 2"));
    ASSERT_TRUE(tap_tab(3));
    // Opening a tab shows the gun equipped in that category, not its first one.
    EXPECT_EQ(GunSelection::currentGun, 1);
}

TEST_F(GunShop, ACategoryWithoutGunsShowsNothingAndBreaksNothing) {
    engine.prefs().set_int("Coins", 10000);
    skip_tutorial();
    open_shop();
    // Emptied only after the shop has opened normally, so that what follows meets a category that
    // lost its guns at run time.
    shop().GunCategories[4].Gun.clear();
    shop().selectCategory(4);
    EXPECT_TRUE(logged("category 4 has no guns"));
    // Every handler that works on the current gun is called in turn; any of them indexing the
    // empty list would read out of bounds.
    shop().NextWeapon();
    shop().PreviousWeapon();
    shop().SelectItem(0);
    shop().BuyGunwithcoins();
    shop().BuyGunwithgems();
    shop().SelectinLoadOut();
    shop().tryonce();
    // As long as the wait that takes a real trial to its map, so a load started by mistake would
    // have changed the scene by now.
    frames(210);
    EXPECT_EQ(key("Coins"), 10000);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
    EXPECT_EQ(key("tryonce"), 0);
}

TEST_F(GunShop, RatingsAreStoredOnTheFirstSpecsAndReadBackLater) {
    skip_tutorial();
    open_shop();
    // The first press writes the ratings of the guns to the prefs and sets FirstTimeGunSelection;
    // later presses read them back.
    ASSERT_TRUE(tap_shop("GunsSpecification/SpecsTitle"));
    EXPECT_EQ(key("FirstTimeGunSelection"), 1);
    const Guns& longbow = shop().GunCategories[3].Gun[0];
    // The key ends in the category and gun digits, here 3 and 0.
    EXPECT_FLOAT_EQ(engine.prefs().get_float("GunAcc30"), longbow.GunAccuracy);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("GunThrd30"), longbow.GunThread);
    // A stored value that differs from the gun's own shows the direction of the copy: the second
    // press must load 0.25 into the gun, not write the old rating over it.
    engine.prefs().set_float("GunDmg30", 0.25f);
    ASSERT_TRUE(tap_shop("GunsSpecification/SpecsTitle"));
    EXPECT_FLOAT_EQ(shop().GunCategories[3].Gun[0].GunDamage, 0.25f);
}

}  // namespace
}  // namespace sp::test
