#pragma once
// The gun shop inside the real "MainMenu" scene, opened from the store button and driven by
// touches on its widgets.
#include <string>

#include "frontend/GunSelection.h"
#include "frontend/GunSelection1.h"
#include "frontend/child_widgets.h"
#include "frontend/menu_fixture.h"

namespace sp::test {

class GunShopTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        GunSelection1::reset_statics();
    }
    void TearDown() override {
        MenuSceneTest::TearDown();
        GunSelection1::reset_statics();
    }

    // A returning player who has been through the shop's tutorial (the first run would
    // reset the balances a test sets).
    void skip_tutorial() {
        engine.prefs().set_int("FirstTime", 1);
        engine.prefs().set_int("gun_tutorial", 3);
        for (const char* owned : {"Gun00", "Gun10", "Gun20", "Gun30", "Gun40"})
            engine.prefs().set_int(owned, 1);
    }

    // The menu with the day's reward calendar closed, as a player would close it.
    void open_menu_closed() {
        open_menu();
        if (GameObject* close = widget("DailyReward/DailyRewardPanel/Box/CloseDailyButton"))
            if (close->active_in_hierarchy())
                tap("DailyReward/DailyRewardPanel/Box/CloseDailyButton");
    }
    void open_shop() {
        open_menu_closed();
        ASSERT_TRUE(tap("MainMenuPanel/Buttons/StoreButton"));
        ASSERT_TRUE(GunSelection::ins);
    }
    GunSelection& shop() { return *GunSelection::ins; }

    static std::string shop_path(const std::string& inside) {
        return "GunSelectionPanel/" + inside;
    }
    bool tap_shop(const std::string& inside) { return tap(shop_path(inside)); }
    bool tap_tab(int category) { return tap_shop("Categories/Tab" + std::to_string(category)); }
    // The list button of gun `index` of the shown category.
    bool tap_gun(int index) {
        GameObject* list = widget(shop_path("GunList"));
        int seen = 0;
        for (Transform* child : list->transform().children()) {
            if (child->game_object().destroying()) continue;
            if (seen++ == index) {
                auto* rect = child->game_object().get_component<RectTransform>();
                const bool reacted = ui_tap(engine.scene(), rect->world_rect().center());
                frames(1);
                return reacted;
            }
        }
        ADD_FAILURE() << "no list button " << index;
        return false;
    }
    // Shows gun `gun` of `category`, as a player would.
    void show_gun(int category, int gun) {
        ASSERT_TRUE(tap_tab(category));
        ASSERT_TRUE(tap_gun(gun));
        ASSERT_EQ(GunSelection::currentCategorry, category);
        ASSERT_EQ(GunSelection::currentGun, gun);
    }
    int key(const std::string& name) { return engine.prefs().get_int(name); }
};

}  // namespace sp::test
