// The main menu: first run, the return from a match, statistics, settings and the panels.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "frontend/menu_fixture.h"
#include "services/analytics.h"

namespace sp::test {
namespace {

class MainMenu : public MenuSceneTest {};

TEST_F(MainMenu, AFreshInstallationIsSetUpOnTheFirstStart) {
    open_menu();
    const PrefsStore& p = engine.prefs();
    EXPECT_EQ(p.get_int("FirstTime"), 1);
    EXPECT_EQ(p.get_int("Coins"), 500);
    EXPECT_EQ(p.get_int("Gun0"), 1);
    EXPECT_EQ(p.get_int("Gun1"), 1);
    EXPECT_FLOAT_EQ(p.get_float("MuteSound"), 0.15f);
    EXPECT_FLOAT_EQ(p.get_float("music"), 0.15f);
    EXPECT_FLOAT_EQ(p.get_float("senstivity"), 0.2f);
    EXPECT_EQ(p.get_string("playername"), "xho99156");
    EXPECT_EQ(p.get_int("textcolor"), 0);
    EXPECT_EQ(menu().profilebtnnametxt->text, "xho99156");
    EXPECT_FLOAT_EQ(menu().playerlevel->fill_amount(), 0.5f);
    EXPECT_EQ(menu().playerCoins->text, "500");
    EXPECT_FLOAT_EQ(engine.service<AudioListener>().volume(), 0.15f);
    EXPECT_FLOAT_EQ(menu().musicsliderobj->value(), 0.15f);
    EXPECT_EQ(menu().CurrentPanelState, panelState::MainMenu);
    EXPECT_EQ(MainMenuManager::tdmPoints, 250);
    EXPECT_EQ(MainMenuManager::enemyBots, 3);
    EXPECT_TRUE(MainMenuManager::friendlyBots == 1 || MainMenuManager::friendlyBots == 2);
    EXPECT_TRUE(shown(menu().ExitBtn));
    EXPECT_FALSE(shown(menu().backBtn));
    // The first avatar is the chosen one: its selected mark on, its plain look off.
    EXPECT_TRUE(menu().avatars[0]->transform().child(0)->game_object().active_self());
    EXPECT_FALSE(menu().avatars[0]->transform().child(1)->game_object().active_self());
    EXPECT_FALSE(menu().avatars[1]->transform().child(0)->game_object().active_self());
    EXPECT_EQ(menu().avatar->sprite, "avatar_0");
    // No statistics name typed yet: its field keeps its hint rather than going blank.
    ASSERT_TRUE(tap("MainMenuPanel/Buttons/StatsButton"));
    EXPECT_EQ(menu().namePlaceHolder->text, "Enter your name");
}

}  // namespace
}  // namespace sp::test
