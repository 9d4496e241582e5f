// The first match's cutscene takes the whole screen: no health, ammo, grenade or map widget
// shows over it, and once it is over they are back as the match left them.
#include <gtest/gtest.h>

#include "scenes/scene_fixture.h"
#include "weapons/weaponselector.h"

namespace sp::test {
namespace {

class CutsceneHud : public GameplaySceneTest {
  protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        engine.prefs().set_int("Firsttimemode0", 1);  // a fresh installation
        ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0));
        frames(1);
        ASSERT_TRUE(director().cutscene->active_in_hierarchy());
    }
    weaponselector& rig() { return *director()._activePlayer->get_component<weaponselector>(); }
};

TEST_F(CutsceneHud, StatusWidgetsStayOffUntilTheCutsceneEnds) {
    GameManager& gm = director();
    const struct {
        const char* name;
        Ref<GameObject> widget;
        bool shown_after;
    } cases[] = {
        {"health", gm.healthPanel, true},
        {"ammo text", Ref<GameObject>(gm.ammo_text->game_object()), true},
        {"rig's ammo counter", Ref<GameObject>(rig().ammotext->game_object()), true},
        {"grenade count", Ref<GameObject>(gm.grenadeTextCount->game_object()), true},
        {"grenade button", gm.grnadebutton, true},
        {"minimap", gm.minimap, true},
        {"crosshair", gm.crosshair, true},
        // Hidden by the match itself: the cutscene gives them back hidden.
        {"change-gun hint", gm.changeguntext, false},
        {"kill streak", gm.kill_Streak_Obj, false},
    };
    // At its start, in the middle and a second before its end (25.3 s).
    for (int at : {0, 12, 24}) {
        if (at > 0) engine.run_for(12.0);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(c.widget);
            EXPECT_FALSE(c.widget->active_in_hierarchy()) << "over the cutscene at " << at << " s";
        }
    }
    engine.run_for(2.0);
    ASSERT_FALSE(gm.cutscene->active_in_hierarchy());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->active_in_hierarchy(), c.shown_after) << "after the cutscene";
    }
}

}  // namespace
}  // namespace sp::test
