// The quick gun screen: its free guns, the ring, buying with coins, the stat read-outs and
// the background load of the chosen map.
#include <gtest/gtest.h>

#include "frontend/gun_shop_fixture.h"
#include "services/analytics.h"

namespace sp::test {
namespace {

// Reaches the quick screen by tapping the real buttons and keeps the GunSelection1 found there.
// open_screen() must run before screen() or owned_on_screen(), because screen_ is null until then.
// A test that opens the menu again gets a fresh component, since each call looks it up anew.
class QuickGunScreen : public GunShopTest {
  protected:
    // Mode, map and on to the quick screen from the map panel.
    void open_screen() {
        open_menu_closed();
        ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
        ASSERT_TRUE(tap("ModeSelection/NextButton"));
        ASSERT_TRUE(tap("MapSelection/QuickGunsButton"));
        screen_ = widget("QuickGunPanel")->get_component<GunSelection1>();
        ASSERT_NE(screen_, nullptr);
    }
    GunSelection1& screen() { return *screen_; }
    // True only when the select button is shown and the buy button is not. Both shown or both
    // hidden gives false, so a false result alone does not prove that the gun is for sale.
    bool owned_on_screen() { return shown(screen().selectBtn) && !shown(screen().buyBtn); }

  private:
    GunSelection1* screen_ = nullptr;
};

TEST_F(QuickGunScreen, AFreshInstallationHasTheFirstTwoGunsFree) {
    open_screen();
    EXPECT_TRUE(shown(menu().GunsModleObject));
    EXPECT_FALSE(shown(menu().MapSelection));
    EXPECT_EQ(GunSelection1::currentGun, 0);
    EXPECT_TRUE(owned_on_screen());
    EXPECT_EQ(screen().gunPrice->text, "Unlocked");
    ASSERT_TRUE(tap("QuickGunPanel/NextWeapon"));
    EXPECT_TRUE(owned_on_screen());
    ASSERT_TRUE(tap("QuickGunPanel/NextWeapon"));
    EXPECT_FALSE(owned_on_screen());
    EXPECT_EQ(screen().gunPrice->text, "1200");
    EXPECT_EQ(screen().gunnameTxt->text, "Viper .45");
    EXPECT_TRUE(shown(screen().gunsModels[2]));
    EXPECT_FALSE(shown(screen().gunsModels[1]));
    // Both spellings of the event name go into one count. Opening the screen and tapping
    // NextWeapon twice must leave two in total, so an extra event under either name fails the
    // test.
    const auto& events = engine.service<Analytics>().events();
    int sent = 0;
    for (const AnalyticsEvent& e : events)
        if (e.name == "Gun Selection" || e.name == "GunSelection") ++sent;
    EXPECT_EQ(sent, 2);
}

TEST_F(QuickGunScreen, NineGunsInARing) {
    open_screen();
    // Stepping wraps at both ends: back from gun 0 gives 8, and forward from 8 gives 0.
    ASSERT_TRUE(tap("QuickGunPanel/PreviousWeapon"));
    EXPECT_EQ(GunSelection1::currentGun, 8);
    ASSERT_TRUE(tap("QuickGunPanel/NextWeapon"));
    EXPECT_EQ(GunSelection1::currentGun, 0);
    screen().selectgun_button(5);
    EXPECT_EQ(GunSelection1::currentGun, 5);
    // A direct choice is clamped instead of wrapped: 30 becomes 8, where wrapping over nine guns
    // would have given 3.
    screen().selectgun_button(30);
    EXPECT_EQ(GunSelection1::currentGun, 8);
    EXPECT_TRUE(logged("GunSelection1: gun 30 is outside 0..8"));
}

TEST_F(QuickGunScreen, BuyingWithTooFewCoinsShowsTheNoticeForASecondAndAHalf) {
    engine.prefs().set_int("FirstTime", 1);
    // One coin short of the 1200 that gun 2 costs, the largest balance that must still be refused.
    engine.prefs().set_int("Coins", 1199);
    open_screen();
    screen().selectgun_button(2);
    ASSERT_TRUE(tap("QuickGunPanel/Actions/BuyButton"));
    EXPECT_TRUE(shown(screen().notEnoughCoins));
    EXPECT_EQ(key("Gun2"), 0);
    EXPECT_EQ(key("Coins"), 1199);
    // At 60 frames a second, 88 frames are 1.47 s and the next two reach 1.5 s, so the notice is
    // checked on both sides of its end.
    frames(88);
    EXPECT_TRUE(shown(screen().notEnoughCoins));
    frames(2);
    EXPECT_FALSE(shown(screen().notEnoughCoins));
    // The balance is changed in the store while the screen stays open, so the purchase has to read
    // it at the tap. Exactly the price is enough and leaves 0.
    engine.prefs().set_int("Coins", 1200);
    ASSERT_TRUE(tap("QuickGunPanel/Actions/BuyButton"));
    EXPECT_EQ(key("Gun2"), 1);
    EXPECT_EQ(key("Coins"), 0);
    EXPECT_TRUE(owned_on_screen());
    EXPECT_EQ(menu().playerCoins->text, "0");
}

TEST_F(QuickGunScreen, TheBarsShowPercentagesAndGrowToTheirValues) {
    open_screen();
    screen().selectgun_button(3);  // the Wasp: fire rate 0.85
    EXPECT_EQ(screen().gunFireRate_text->text, "85%");
    EXPECT_FLOAT_EQ(screen().gunFireRatee_percentage, 85.0f);
    // Read before any frame has run: a bar that jumped straight to its value would already stand
    // at 0.85.
    EXPECT_LT(screen().fillerImages[3]->fill_amount(), 0.85f);
    frames(90);
    EXPECT_FLOAT_EQ(screen().fillerImages[3]->fill_amount(), 0.85f);
}

TEST_F(QuickGunScreen, PlayLoadsTheChosenMapInTheBackgroundWithAPercentage) {
    struct Case {
        int map;
        const char* scene;  // "" loads nothing
    };
    for (const Case& c : {Case{2, "MapOne_1"}, Case{4, ""}}) {
        SCOPED_TRACE(c.map);
        open_screen();
        // Set after the walk through the map panel, so that nothing on the way there can replace
        // the map under test.
        LevelSelection::currentMap = c.map;
        ASSERT_TRUE(tap("QuickGunPanel/Actions/PlayButton"));
        EXPECT_FALSE(shown(menu().GunsModleObject));
        if (!*c.scene) {
            EXPECT_FALSE(shown(screen().LoadingDailog));
            // More than the 4 + 12 = 16 frames in which the other case reaches its scene, so a
            // load started by mistake would show here.
            frames(20);
            EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
            continue;
        }
        ASSERT_TRUE(shown(screen().LoadingDailog));
        // Far enough into the load for some progress, but before the scene changes and takes the
        // dialog with it.
        frames(4);
        const std::string text = screen().loadingText->text;
        EXPECT_NE(text, "0%");
        EXPECT_EQ(text.back(), '%');
        EXPECT_GT(screen().loadingBar->fill_amount(), 0.0f);
        frames(12);
        EXPECT_EQ(engine.scenes().active_scene_name(), c.scene);
    }
}

TEST_F(QuickGunScreen, BackReturnsToTheMapPanel) {
    open_screen();
    ASSERT_TRUE(tap("QuickGunPanel/QuickBackButton"));
    EXPECT_FALSE(shown(screen().gunSelectionPanel));
    EXPECT_TRUE(shown(menu().MapSelection));
}

}  // namespace
}  // namespace sp::test
