// The hand that points at the play button of team deathmatch's line-up on the real menu.
#include <gtest/gtest.h>

#include "frontend/menu_fixture.h"
#include "store/keys.h"

namespace sp::test {
namespace {

class TdmPointer : public MenuSceneTest {
  protected:
    // Opens the menu with team deathmatch open and goes to its line-up.
    void open_lineup() {
        engine.prefs().set_int("unlockmode", 4);
        engine.prefs().set_int("mode", 1);
        open_menu();
        menu().CurrentPanelState = panelState::GunSelection;
        levels().StartTDMGamePlay();
        ASSERT_TRUE(shown(levels().teamPanel));
    }
    GameObject* pointer() { return widget("TdmStatsPanel/TdmPlayPointer"); }
};

TEST_F(TdmPointer, ShownAMomentAfterTheLineUpOpensUntilATeamMatchHasStarted) {
    const struct {
        int saved;  // -1: absent
        bool offered;
    } cases[] = {{-1, true}, {1, true}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        engine.prefs().delete_key(keys::TdmTutorial);
        if (c.saved >= 0) engine.prefs().set_int(keys::TdmTutorial, c.saved);
        open_lineup();
        ASSERT_TRUE(pointer());
        frames(145);  // 2.4 s
        EXPECT_FALSE(shown(pointer()));
        frames(10);
        EXPECT_EQ(shown(pointer()), c.offered);
    }
}

TEST_F(TdmPointer, PlayTakesTheTouchUnderThePointerAndThePointerIsNotOfferedAgain) {
    open_lineup();
    frames(160);
    ASSERT_TRUE(shown(pointer()));
    EXPECT_TRUE(tap("TdmStatsPanel/TdmPlayButton"));
    EXPECT_EQ(engine.prefs().get_int(keys::TdmTutorial), 3);

    open_lineup();  // back in the menu before the match has loaded
    frames(300);
    EXPECT_FALSE(shown(pointer()));
}

}  // namespace
}  // namespace sp::test
