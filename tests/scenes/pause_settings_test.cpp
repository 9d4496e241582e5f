// Pause and the in-match settings, on the real gameplay scenes and their panels.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "player/playerrotate.h"
#include "scenes/scene_fixture.h"

namespace sp::test {
namespace {

class PauseSettings : public GameplaySceneTest {
  protected:
    float listener() { return engine.service<AudioListener>().volume(); }
};

TEST_F(PauseSettings, TeamDeathmatchPauseShowsTheMatchNumbers) {
    ASSERT_TRUE(start("TDM", GameMode::TDM, 2, 0));
    frames(2);
    GameManager& gm = director();
    gm.playerScore = 70;
    gm.enemyScore = 40;
    gm.headShots = 3;
    gm.Pause();
    EXPECT_EQ(engine.time().time_scale(), 0.0f);
    EXPECT_EQ(listener(), 0.0f);
    EXPECT_TRUE(gm.pausePanelTDM->active_self());
    EXPECT_FALSE(gm.pausePanel->active_self());
    EXPECT_EQ(gm.playerPointsTextPause->text, "70");
    EXPECT_EQ(gm.enemyPointsTextPause->text, "40");
    EXPECT_EQ(gm.headshotTextPause->text, "3");
}

TEST_F(PauseSettings, CampaignPauseShowsItsOwnPanelAndResumeKeepsTheNewVolume) {
    ASSERT_TRUE(start("MapOne_1", GameMode::Campaign, 2, 0));
    frames(2);
    GameManager& gm = director();
    gm.Pause();
    EXPECT_TRUE(gm.pausePanel->active_self());
    EXPECT_FALSE(gm.pausePanelTDM->active_self());
    gm.soundslider(0.4f);
    gm.Resume();
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(listener(), 0.4f) << "the new volume, not 1";
    EXPECT_FALSE(gm.pausePanel->active_self());
}

TEST_F(PauseSettings, SensitivityAndMusicSliders) {
    ASSERT_TRUE(start("MapOne_2", GameMode::Campaign, 3, 0));
    frames(2);
    GameManager& gm = director();
    gm.senstivityslider(0.3f);
    ASSERT_TRUE(gm.rotaterforsenstivity);
    EXPECT_FLOAT_EQ(gm.rotaterforsenstivity->sensitivityX, 3.0f);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("senstivity"), 0.3f);
    gm.musicslider(0.25f);
    EXPECT_FLOAT_EQ(gm.gameMusic->volume(), 0.25f);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("music"), 0.25f);
}

}  // namespace
}  // namespace sp::test
