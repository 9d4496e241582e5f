/*
 * Checks how long the static members of the menu classes keep their values. They fall into two
 * kinds: the player's choices, which outlive a scene load and are put back by reset_statics(), and
 * the instance references, which are set when a component awakes and cleared when it is destroyed.
 * Because statics are shared by all tests in the process, the fixture resets them before and after
 * each test. Tests that need a component's start or a delayed destruction run a frame before they
 * look.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"

namespace sp {
namespace {

// Another class with statics needs its call here too, or its values would leak from one test into
// the next.
void reset_all() {
    LevelSelection::reset_statics();
    MainMenuManager::reset_statics();
    GunSelection::reset_statics();
}

class FrontendStaticsTest : public test::EngineTest {
  protected:
    void SetUp() override { reset_all(); }
    void TearDown() override {
        // The engine is taken down first, so that whatever the dying components do to the statics
        // is wiped by the reset that follows.
        test::EngineTest::TearDown();
        reset_all();
    }
};

TEST_F(FrontendStaticsTest, ResetRestoresInitialValues) {
    // Each value differs from its default, so a reset that forgot one of them would fail below.
    LevelSelection::currentMode = GameMode::TDM;
    LevelSelection::currentMap = 4;
    LevelSelection::currentLevel = 12;
    LevelSelection::unlockLevels = 30;
    MainMenuManager::friendlyBots = 1;
    MainMenuManager::enemyBots = 5;
    MainMenuManager::tdmPoints = 250;
    MainMenuManager::isTdm = true;
    MainMenuManager::isStoreClicked = true;
    GunSelection::currentGun = 3;
    GunSelection::currentCategorry = 2;

    reset_all();

    EXPECT_EQ(LevelSelection::currentMode, GameMode::Campaign);
    EXPECT_EQ(LevelSelection::currentMap, 0);
    EXPECT_EQ(LevelSelection::currentLevel, 0);
    EXPECT_EQ(LevelSelection::unlockLevels, 0);
    EXPECT_EQ(MainMenuManager::friendlyBots, 2);
    EXPECT_EQ(MainMenuManager::enemyBots, 3);
    EXPECT_EQ(MainMenuManager::tdmPoints, 200);
    EXPECT_FALSE(MainMenuManager::isTdm);
    EXPECT_FALSE(MainMenuManager::isStoreClicked);
    EXPECT_EQ(GunSelection::currentGun, 0);
    EXPECT_EQ(GunSelection::currentCategorry, 0);
}

TEST_F(FrontendStaticsTest, InstancesAreSetInAwakeAndClearedOnDestroy) {
    GameObject& menu = scene().create("Menu");
    auto& selection = menu.add_component<LevelSelection>();
    auto& manager = menu.add_component<MainMenuManager>();
    auto& shop = menu.add_component<GunSelection>();
    // No frame has run yet, so the references must already be set in awake, while the component is
    // being added.
    EXPECT_EQ(LevelSelection::_instance.get(), &selection);
    EXPECT_EQ(MainMenuManager::_instane.get(), &manager);
    EXPECT_EQ(GunSelection::ins.get(), &shop);

    destroy(menu);
    // Destruction is carried out by the frame, not by the call to destroy().
    frames(1);
    EXPECT_FALSE(LevelSelection::_instance);
    EXPECT_FALSE(MainMenuManager::_instane);
    EXPECT_FALSE(GunSelection::ins);
}

TEST_F(FrontendStaticsTest, DestroyingAnOlderInstanceKeepsTheNewerOne) {
    GameObject& first = scene().create("First");
    first.add_component<LevelSelection>();
    GameObject& second = scene().create("Second");
    auto& newer = second.add_component<LevelSelection>();
    ASSERT_EQ(LevelSelection::_instance.get(), &newer);

    // The older component may clear the reference only if it still points to itself; clearing it
    // regardless would lose the newer one.
    destroy(first);
    frames(1);
    EXPECT_EQ(LevelSelection::_instance.get(), &newer);
}

TEST_F(FrontendStaticsTest, ChoicesSurviveASceneLoadWhileTheInstanceDoesNot) {
    engine.scenes().add_scene("MainMenu",
                              [](Scene& s) { s.create("Menu").add_component<LevelSelection>(); });
    engine.scenes().add_scene("MapOne", [](Scene&) {});
    ASSERT_TRUE(engine.scenes().load_now("MainMenu"));
    ASSERT_TRUE(LevelSelection::_instance);
    // Has to come before the assignments below, because a start that ran later would overwrite
    // them with the saved choices.
    frames(1);  // its start restores the saved choices

    LevelSelection::currentMode = GameMode::MinigunFuryMode;
    LevelSelection::currentMap = 3;
    LevelSelection::currentLevel = 7;
    // Unlike load_now(), this only asks for the load, and the following frame carries it out.
    engine.scenes().load_scene("MapOne");
    frames(1);

    ASSERT_EQ(engine.scenes().active_scene_name(), "MapOne");
    EXPECT_FALSE(LevelSelection::_instance);
    EXPECT_EQ(LevelSelection::currentMode, GameMode::MinigunFuryMode);
    EXPECT_EQ(LevelSelection::currentMap, 3);
    EXPECT_EQ(LevelSelection::currentLevel, 7);
}

}  // namespace
}  // namespace sp
