// From the shop into a match: a gun bought and equipped in the menu is the gun the rig holds,
// and a trial ends back in the shop.
#include <gtest/gtest.h>

#include "frontend/gun_shop_fixture.h"
#include "weapons/weaponselector.h"

namespace sp::test {
namespace {

class ShopToMatch : public GunShopTest {
  protected:
    void to_shop_through_the_levels() {
        open_menu_closed();
        ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
        ASSERT_TRUE(tap("ModeSelection/NextButton"));
        ASSERT_TRUE(tap("MapSelection/NextButton"));
        ASSERT_TRUE(tap("LevelSelectionPanel/LevelPlayButton"));
        ASSERT_EQ(menu().CurrentPanelState, panelState::GunSelection);
    }
    // Frames until `scene` is the active scene, at most `limit`.
    bool run_until_scene(const char* scene, int limit) {
        for (int i = 0; i < limit && engine.scenes().active_scene_name() != scene; ++i)
            frames(1);
        return engine.scenes().active_scene_name() == scene;
    }
};

TEST_F(ShopToMatch, TheRifleBoughtInTheShopIsTheOneInHand) {
    skip_tutorial();
    engine.prefs().set_int("Coins", 5000);
    to_shop_through_the_levels();
    show_gun(1, 1);  // Ranger M7, 4000 coins
    ASSERT_TRUE(tap_shop("Actions/BuyWithCoins"));
    ASSERT_TRUE(tap_shop("EquipButton"));
    ASSERT_TRUE(tap_shop("Actions/PlayButton"));
    ASSERT_TRUE(run_until_scene("MapOne", 260));
    EXPECT_EQ(key("Coins"), 1000);
    EXPECT_EQ(key("seconditem"), 1);
    frames(45);  // the rig's first switch takes half a second
    auto* rig = engine.scene().find_object_of_type<weaponselector>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->activegunindex, 6);
    ASSERT_GT(rig->weapon_count(), 6);
    for (int w = 0; w < rig->weapon_count(); ++w)
        EXPECT_EQ(rig->Weapons[static_cast<size_t>(w)]->active_self(), w == 6) << w;
}

TEST_F(ShopToMatch, TheTrialsEndReopensTheShop) {
    skip_tutorial();
    engine.prefs().set_int("Firsttimemode0", 3);
    engine.prefs().set_int("starting_tutorial", 1);
    to_shop_through_the_levels();
    show_gun(2, 2);  // Buzzsaw, locked
    ASSERT_TRUE(tap_shop("Actions/TryButton"));
    ASSERT_TRUE(run_until_scene("tryoncemap", 260));
    EXPECT_EQ(key("trygun"), 13);
    frames(2);
    auto* rig = engine.scene().find_object_of_type<weaponselector>();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->Weapons[13]->active_self());
    // 40 s of trial, the time-is-up panel, then back to the menu.
    const bool back = run_until_scene("MainMenu", 60 * 50);
    ASSERT_TRUE(back) << engine.scenes().active_scene_name() << " after "
                      << engine.time().frame_count() << " frames";
    frames(2);
    EXPECT_EQ(key("tryonce"), 0);
    EXPECT_EQ(menu().CurrentPanelState, panelState::GunSelection);
    EXPECT_TRUE(shown(menu().gunSelection));
    EXPECT_FALSE(shown(menu().mainMenuPanel));
}

}  // namespace
}  // namespace sp::test
