// The HUD's small self-managing parts in a real match scene: notices that hide themselves, the
// zoom cover, the respawn bar and the records on the pause panel.
#include <memory>

#include "engine/input/scripted_input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/playercontroller.h"
#include "scenes/scene_fixture.h"
#include "weapons/weaponselector.h"

namespace sp::test {
namespace {

// Each test begins inside a running campaign match on MapOne whose input comes from a script, so a
// test sets axes and holds buttons itself. SetUp asserts that the GameManager exists, which lets
// director() dereference the instance without a check.
class HudParts : public GameplaySceneTest {
  protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        auto backend = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before the move, because the input system owns the backend from
        // then on. It stays usable only while the engine keeps this backend.
        script = backend.get();
        engine.input().set_backend(std::move(backend));
        ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0));
        frames(2);
        ASSERT_TRUE(GameManager::instance);
    }
    GameManager& director() { return *GameManager::instance; }
    // Looks the path up below the HUD canvas and gives null when the canvas or the path is
    // missing, so a caller asserts the result before using it.
    GameObject* hud(const char* path) {
        GameObject* canvas = scene().find("HUD");
        Transform* t = canvas ? canvas->transform().find(path) : nullptr;
        return t ? &t->game_object() : nullptr;
    }
    ScriptedInput* script = nullptr;
};

TEST_F(HudParts, NoticesHideThemselvesAfterEachShowing) {
    const struct {
        const char* name;
        GameObject* notice;
        int frames_shown;  // at 60 frames a second
    } cases[] = {
        {"pick-up message", &director().picked_ammo_text->game_object(), 120},
        {"coins doubled", director().double_coins.get(), 60},
        {"gems doubled", director().double_gems.get(), 60},
        {"reward doubled", director().double_reward.get(), 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.notice);
        // The second showing proves that the timer starts afresh on each activation and does not
        // carry on from the first.
        for (int showing = 0; showing < 2; ++showing) {
            c.notice->set_active(true);
            // The checks sit six frames either side of the deadline. A 60-frame notice must be up
            // after 54 frames and gone after 66; the 120-frame one is checked at 114 and 126.
            frames(c.frames_shown - 6);
            EXPECT_TRUE(c.notice->active_self()) << "still up in showing " << showing;
            frames(12);
            EXPECT_FALSE(c.notice->active_self()) << "gone in showing " << showing;
        }
    }
}

TEST_F(HudParts, TheZoomCoverGoesAsSoonAsThePlayerZooms) {
    GameObject* cover = director().zoomer_hideer_image.get();
    ASSERT_TRUE(cover);
    cover->set_active(true);
    // Two seconds, as long as the longest notice lasts, so a cover with such a timer would already
    // be gone.
    frames(120);
    EXPECT_TRUE(cover->active_self()) << "no timed hide";
    script->set_axis("Zoom", 1.0f);
    frames(1);
    EXPECT_FALSE(cover->active_self());
}

TEST_F(HudParts, TheSnipersZoomButtonBringsTheZoomCoverUntilThePlayerZooms) {
    engine.run_for(4.5);  // the controls show once the mission panel has gone
    GameObject* cover = director().zoomer_hideer_image.get();
    GameObject* zoom = hud("Controls/TouchControls/FireButtons/ZoomFireButton");
    ASSERT_TRUE(cover && zoom);
    EXPECT_FALSE(cover->active_self());
    weaponselector& rig = *director()._activePlayer->get_component<weaponselector>();
    // The rounds end differently. In round 0 zooming removes the cover; in round 1 nobody zooms,
    // so the cover is still up when the pistol is drawn and has to go with the zoom button.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rig.specialgun();
        engine.run_for(1.0);
        ASSERT_TRUE(zoom->active_in_hierarchy()) << "the special slot holds the sniper";
        EXPECT_TRUE(cover->active_self()) << "the zoom button brings the cover";
        if (round == 0) {
            script->hold("Aim1");  // the zoom button held
            frames(1);
            // Released before the check, so that a failed expectation does not leave the button
            // held for the next round.
            script->release("Aim1");
            EXPECT_FALSE(cover->active_self()) << "gone once the player zooms";
        }
        rig.pistol();
        engine.run_for(1.0);
        EXPECT_FALSE(zoom->active_in_hierarchy());
        EXPECT_FALSE(cover->active_self()) << "the cover goes with its button";
    }
}

TEST_F(HudParts, AMedkitShowsItsOverlayAndLeavesTheGunButtons) {
    engine.run_for(4.5);
    GameObject* guns = hud("Controls/GunBar/GunButtons");
    ASSERT_TRUE(guns && guns->active_in_hierarchy());
    auto* player = director()._activePlayer->get_component<playercontroller>();
    ASSERT_TRUE(player);
    player->hitpoints = 200.0f;  // low enough for a medkit
    director().medKitsLeft = 1;
    director().useMedKit();
    // No frame runs between the call and this check: useMedKit itself has to switch the overlay
    // on.
    EXPECT_TRUE(director().controlsUI->active_self()) << "the healing overlay";
    engine.run_for(1.2);
    EXPECT_FALSE(director().controlsUI->active_self());
    EXPECT_TRUE(guns->active_in_hierarchy()) << "the gun buttons stay after the heal";
}

TEST_F(HudParts, TheRespawnBarFillsOverASecondFromEmptyEachTime) {
    GameObject* respawn = director().respawnImage.get();
    GameObject* bar_object = hud("RespawnImage/RespawnBar");
    ASSERT_TRUE(respawn && bar_object);
    const Image& bar = *bar_object->get_component<Image>();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        respawn->set_active(true);
        // Half a second at 60 frames a second, so the bar should stand near 0.5; the wide bounds
        // leave room for a few frames either way.
        frames(30);
        EXPECT_GT(bar.fill_amount(), 0.3f);
        EXPECT_LT(bar.fill_amount(), 0.7f);
        // That makes 70 frames, ten past the full second, so the fill must also stop at 1 and not
        // run on.
        frames(40);
        EXPECT_FLOAT_EQ(bar.fill_amount(), 1.0f);
        // The bar is read again with no frame in between, so hiding alone must empty it. Otherwise
        // the next showing could start from a full bar.
        respawn->set_active(false);
        EXPECT_FLOAT_EQ(bar.fill_amount(), 0.0f);
    }
}

TEST_F(HudParts, ThePausePanelShowsTheBestStreakAndTheHighScore) {
    // Stored before the panel is shown, so the value is there when the panel fills in its text.
    engine.prefs().set_int("MaxKillStreak", 7);
    director().pausePanel->set_active(true);
    frames(1);
    const GameObject* streak = hud("PausePanel/Box/MaxStreak");
    const GameObject* best = hud("PausePanel/Box/HighScore/Value");
    ASSERT_TRUE(streak && best);
    EXPECT_EQ(streak->get_component<Text>()->text, "MAX KILL STREAK : 7");
    EXPECT_EQ(best->get_component<Text>()->text, "0") << "nothing writes the high score";
}

}  // namespace
}  // namespace sp::test
