// The gun store opened from the main menu's store button: where BACK leads and what it shows.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene3d/camera.h"
#include "frontend/menu_fixture.h"

namespace sp::test {
namespace {

class StoreVisit : public MenuSceneTest {
  protected:
    // The cameras the renderer draws with.
    std::vector<const Camera*> drawing_cameras() {
        std::vector<const Camera*> cameras;
        // A camera draws only if its object and all parents are active and the component itself is
        // enabled, so both are tested.
        for (const auto& go : scene().objects())
            if (go->active_in_hierarchy())
                if (const auto* camera = go->get_component<Camera>(); camera && camera->enabled())
                    cameras.push_back(camera);
        return cameras;
    }
    // Tells whether the object's position lies in front of the camera and inside its view, where x
    // and y run from 0 to 1. Only that one point is tested, so an object whose edge reaches into
    // the picture still counts as unseen.
    bool seen(const Camera& camera, std::string_view object) {
        const GameObject* go = scene().find(object);
        // A missing object is reported as a failure, because a plain false would let a misspelt
        // name pass the checks for things that must not be seen.
        if (!go) {
            ADD_FAILURE() << "no object " << object;
            return false;
        }
        const glm::vec3 v = camera.world_to_viewport_point(go->transform().position());
        return v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
    }
    // A failed ASSERT leaves only this helper, so the caller carries on and its own checks run as
    // well.
    void store_and_back() {
        ASSERT_TRUE(tap("MainMenuPanel/Buttons/StoreButton"));
        ASSERT_EQ(menu().CurrentPanelState, panelState::GunSelection);
        ASSERT_TRUE(tap("BackButton"));
    }
};

TEST_F(StoreVisit, BackShowsTheSavedMapsLevelsWithTheirLocks) {
    // The saved map counts from 0, while the unlock keys and the labels count from 1: a saved 2
    // goes with UnlockLevels3Campaign and labels from 3-1 to 3-10.
    const struct {
        const char* name;
        int saved_map;   // "currentmap", 0..4; -1 for a fresh installation
        int saved_mode;  // "mode" in the menu's numbering
        const char* unlock_key;
        int unlocked;
        int map;
    } cases[] = {
        {"fresh installation", -1, 0, "UnlockLevels1Campaign", 0, 1},
        {"campaign on the third map", 2, 0, "UnlockLevels3Campaign", 4, 3},
        {"minigun mode on the fifth map", 4, 2, "UnlockLevels5MinigunFuryMode", 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine, so the keys of the case before have to go first.
        engine.prefs().delete_all();
        if (c.saved_map >= 0) {
            engine.prefs().set_int("FirstTime", 1);
            engine.prefs().set_int("Firsttimemode0", 3);
            engine.prefs().set_int("firsttimelevelselevtion", 0);
            engine.prefs().set_int("unlockmode", 9);
            engine.prefs().set_int("currentmap", c.saved_map);
            engine.prefs().set_int("mode", c.saved_mode);
            // Levels of another map and mode must not leak in.
            engine.prefs().set_int("UnlockLevels1Campaign", 7);
        }
        engine.prefs().set_int(c.unlock_key, c.unlocked);
        open_menu();
        store_and_back();

        EXPECT_EQ(menu().CurrentPanelState, panelState::LevelSelection);
        EXPECT_TRUE(shown(menu().LevelSelectionpanel));
        EXPECT_FALSE(shown(menu().gunSelection));
        EXPECT_FALSE(MainMenuManager::isStoreClicked) << "the store visit is over";
        // With 4 unlocked, levels 0 to 3 are completed, level 4 is open without either mark, and 5
        // to 9 are locked. The lock is child 3 of a level's button and the completed mark is child
        // 4.
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(level(i).interactable, i <= c.unlocked);
            EXPECT_EQ(child_shown(i, 3), i > c.unlocked) << "lock";
            EXPECT_EQ(child_shown(i, 4), i < c.unlocked) << "completed";
            EXPECT_EQ(label(i), std::to_string(c.map) + "-" + std::to_string(i + 1));
        }
        // An index from 0, so with 4 unlocked on the third map it is the level labelled 3-5.
        EXPECT_EQ(LevelSelection::currentLevel, c.unlocked) << "the newest open level";
        // And the level chosen there plays: the shop opens for it.
        ASSERT_TRUE(tap("LevelSelectionPanel/LevelPlayButton"));
        EXPECT_EQ(menu().CurrentPanelState, panelState::GunSelection);
    }
}

TEST_F(StoreVisit, AChosenLevelSurvivesAVisitToTheShopAndBack) {
    // Makes index 5 the newest open level, well apart from the index 2 that tapping Level 3
    // chooses. Coming back with 5 would mean that the panel had chosen again.
    engine.prefs().set_int("UnlockLevels1Campaign", 5);
    open_menu();
    for (const char* step :
         {"MainMenuPanel/Buttons/PlayButton", "ModeSelection/NextButton", "MapSelection/NextButton",
          "LevelSelectionPanel/Levels/Viewport/Content/Row 1/Level 3",
          "LevelSelectionPanel/LevelPlayButton", "BackButton"})
        ASSERT_TRUE(tap(step)) << step;
    EXPECT_EQ(menu().CurrentPanelState, panelState::LevelSelection);
    EXPECT_EQ(LevelSelection::currentLevel, 2) << "not set back to the newest open level";
}

TEST_F(StoreVisit, AfterBackTheQuickGunScreenStartsTheMatch) {
    open_menu();
    store_and_back();
    // The first BACK led from the store to the levels; this second one goes on to the maps.
    ASSERT_TRUE(tap("BackButton"));
    ASSERT_EQ(menu().CurrentPanelState, panelState::MapSelection);
    ASSERT_TRUE(tap("MapSelection/QuickGunsButton"));
    ASSERT_TRUE(tap("QuickGunPanel/Actions/PlayButton"));
    EXPECT_EQ(menu().CurrentPanelState, panelState::MapSelection)
        << "not sent back to the main menu as if the store were still open";
    EXPECT_TRUE(shown(widget("QuickLoadingDialog")));
}

TEST_F(StoreVisit, TheShopsGunStandsAloneWithoutTheYardBehindIt) {
    // A wide and a 4:3 screen, because the shape of the screen changes how much a camera takes in
    // at the sides.
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
        SCOPED_TRACE(screen.x);
        engine.application().set_screen_size(screen.x, screen.y);
        open_menu();
        std::vector<const Camera*> cameras = drawing_cameras();
        ASSERT_EQ(cameras.size(), 1u);
        EXPECT_TRUE(seen(*cameras[0], "MenuPlayer")) << "the soldier on the main panel";
        // Remembered before the store opens, to prove that the shop draws with another camera and
        // that BACK returns to this very one. It is fetched again in each pass because open_menu()
        // runs again.
        const Camera* yard = cameras[0];

        ASSERT_TRUE(tap("MainMenuPanel/Buttons/StoreButton"));
        EXPECT_TRUE(shown(menu().menu_player)) << "the store button leaves the soldier on";
        cameras = drawing_cameras();
        ASSERT_EQ(cameras.size(), 1u);
        EXPECT_NE(cameras[0], yard);
        EXPECT_TRUE(seen(*cameras[0], "ShopTurntable"));
        // The soldier is still active at this point, so it is the shop camera's view that has to
        // keep him and the yard out of the picture.
        for (const char* yard_thing : {"MenuPlayer", "Crate", "Crate Top", "Barrel", "Wall"})
            EXPECT_FALSE(seen(*cameras[0], yard_thing)) << yard_thing;

        ASSERT_TRUE(tap("BackButton"));
        EXPECT_EQ(drawing_cameras(), std::vector<const Camera*>{yard});
    }
}

}  // namespace
}  // namespace sp::test
