// Pause and the in-match settings, on the real gameplay scenes and their panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "match/match_fixture.h"
#include "player/playerrotate.h"
#include "scenes/scene_fixture.h"

namespace sp::test {
namespace {

// Checks pause, resume, the settings sliders and the director's own sounds by calling the director
// or clicking HUD widgets, then reading back time scale, listener volume, saved keys and panel
// visibility. The first fixtures load real gameplay scenes; MatchSettingsPanel adds widget lookup
// and a scripted input, so a change can be followed from slider to saved key to the live match.
// MatchSounds uses the small match scene and counts names in its played-clip journal. In the scene
// tests start() must succeed before director() is dereferenced, and the panel test must install
// the input before it measures a turn.
class PauseSettings : public GameplaySceneTest {
  protected:
    float listener() { return engine.service<AudioListener>().volume(); }
};

TEST_F(PauseSettings, TeamDeathmatchPauseShowsTheMatchNumbers) {
    ASSERT_TRUE(start("TDM", GameMode::TDM, 2, 0));
    frames(2);
    GameManager& gm = director();
    // Three different numbers, so a label wired to the wrong counter fails instead of matching by
    // luck.
    gm.playerScore = 70;
    gm.enemyScore = 40;
    gm.headShots = 3;
    gm.Pause();
    // Pausing stops both the clock and the sound; the campaign test checks that Resume() brings
    // both back.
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
    // The volume changes while the listener is silenced by the pause, so Resume() has to restore
    // the chosen value rather than a fixed full volume.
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
    // The slider value is saved as it is, but the look component gets ten times as much: 0.3 on
    // the slider becomes 3.0 here.
    EXPECT_FLOAT_EQ(gm.rotaterforsenstivity->sensitivityX, 3.0f);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("senstivity"), 0.3f);
    gm.musicslider(0.25f);
    EXPECT_FLOAT_EQ(gm.gameMusic->volume(), 0.25f);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("music"), 0.25f);
}

// The settings panel a player reaches from either pause panel, driven through its widgets.
class MatchSettingsPanel : public PauseSettings {
  protected:
    // Looks up a widget by its slash-separated path below the HUD canvas. A missing canvas or
    // widget gives null, so callers can assert on the result.
    GameObject* hud(const std::string& path) {
        GameObject* canvas = scene().find("HUD");
        Transform* t = canvas ? canvas->transform().find(path) : nullptr;
        return t ? &t->game_object() : nullptr;
    }
    // Clicks only what a player could reach: a missing path, an object without a Button, or a
    // button hidden by itself or by a parent returns false, and so does a refused click.
    bool tap(const std::string& path) {
        GameObject* go = hud(path);
        Button* button = go ? go->get_component<Button>() : nullptr;
        return button && go->active_in_hierarchy() && button->click();
    }
    // The row name fills in the path, so "SOUND" looks up SettingsPanel/Box/SOUND/Slider; null if
    // the row or its Slider is missing.
    Slider* slider(const char* row) {
        GameObject* go = hud(std::string("SettingsPanel/Box/") + row + "/Slider");
        return go ? go->get_component<Slider>() : nullptr;
    }
    // Degrees the body turns in one frame of a full "Mouse X".
    float turn_per_frame() {
        // Dereferenced unchecked, so the calling test asserts the reference first.
        playerrotate& look = *director().rotaterforsenstivity;
        const float before = look.rotationX;
        // The axis is held for exactly one frame and then zeroed; left at 1 it would go on turning
        // the body in the frames that follow.
        script->set_axis("Mouse X", 1.0f);
        frames(1);
        script->set_axis("Mouse X", 0.0f);
        return look.rotationX - before;
    }
    // Not owned: it points into the backend handed to the engine's input, and has to be set again
    // whenever a new backend is installed.
    ScriptedInput* script = nullptr;
};

TEST_F(MatchSettingsPanel, OpensFromPauseChangesTheMatchAndSavesTheMenusKeys) {
    const struct {
        const char* scene;
        GameMode mode;
        const char* pause;
    } matches[] = {{"MapOne", GameMode::Campaign, "PausePanel"},
                   {"TDM", GameMode::TDM, "PausePanelTDM"}};
    for (const auto& m : matches) {
        SCOPED_TRACE(m.scene);
        auto backend = std::make_unique<ScriptedInput>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards.
        script = backend.get();
        engine.input().set_backend(std::move(backend));
        // Saved before the scene loads, so the match has to pick these values up itself; no slider
        // has been touched yet.
        engine.prefs().set_float("senstivity", 0.2f);
        engine.prefs().set_float("music", 0.15f);
        ASSERT_TRUE(start(m.scene, m.mode, 2, 0));
        frames(2);
        GameManager& gm = director();
        ASSERT_TRUE(gm.rotaterforsenstivity && gm.gameMusic);
        // Saved 0.2 times ten gives 2 degrees for a full axis in one frame. This is the baseline
        // for the 5 degrees measured after resuming.
        EXPECT_NEAR(turn_per_frame(), 2.0f, 1e-4f);

        ASSERT_TRUE(tap("PauseButton"));
        GameObject* pause = hud(m.pause);
        GameObject* settings = hud("SettingsPanel");
        ASSERT_TRUE(pause && settings && pause->active_self());
        // Team deathmatch repeats its suffix on the button: PausePanel/Box/SettingsButton in the
        // campaign, PausePanelTDM/Box/SettingsButtonTDM here.
        ASSERT_TRUE(tap(std::string(m.pause) + "/Box/SettingsButton" +
                        (m.mode == GameMode::TDM ? "TDM" : "")));
        EXPECT_TRUE(settings->active_self());
        EXPECT_FALSE(pause->active_self());
        // The frame gives the newly shown panel a chance to update, so a volume change made then
        // would be caught.
        frames(1);
        EXPECT_EQ(listener(), 0.0f) << "opening the panel keeps the pause silent";
        Slider* sound = slider("SOUND");
        Slider* music = slider("MUSIC");
        Slider* look = slider("SENSITIVITY");
        ASSERT_TRUE(sound && music && look);
        EXPECT_FLOAT_EQ(look->value(), 0.2f) << "the saved settings on the sliders";
        EXPECT_FLOAT_EQ(music->value(), 0.15f);
        // Compared with the saved key and not with the listener, which reads 0 during the pause.
        EXPECT_FLOAT_EQ(sound->value(), engine.prefs().get_float("MuteSound"));

        // No frame runs between moving a slider and the checks, so each change must reach both the
        // saved key and the live match at once, even while paused.
        sound->set_value(0.3f);
        EXPECT_FLOAT_EQ(engine.prefs().get_float("MuteSound"), 0.3f);
        EXPECT_FLOAT_EQ(listener(), 0.3f);
        music->set_value(0.4f);
        EXPECT_FLOAT_EQ(engine.prefs().get_float("music"), 0.4f);
        EXPECT_FLOAT_EQ(gm.gameMusic->volume(), 0.4f);
        look->set_value(0.4f);
        // One press of Plus adds 0.1: 0.4 becomes 0.5, and the look's sensitivity becomes 5.0. The
        // tolerances absorb float rounding.
        ASSERT_TRUE(tap("SettingsPanel/Box/SENSITIVITY/Plus"));
        EXPECT_NEAR(engine.prefs().get_float("senstivity"), 0.5f, 1e-5f);
        EXPECT_NEAR(gm.rotaterforsenstivity->sensitivityX, 5.0f, 1e-4f);

        ASSERT_TRUE(tap("SettingsPanel/Box/BackButton"));
        EXPECT_FALSE(settings->active_self());
        EXPECT_TRUE(pause->active_self()) << "back returns to the pause panel";
        ASSERT_TRUE(tap(std::string(m.pause) + "/Box/SettingsButton" +
                        (m.mode == GameMode::TDM ? "TDM" : "")));
        gm.Pause();  // the pause key while the settings show
        frames(1);
        EXPECT_FALSE(settings->active_self()) << "one panel at a time";
        EXPECT_TRUE(pause->active_self());
        ASSERT_TRUE(tap(std::string(m.pause) + "/Box/ResumeButton" +
                        (m.mode == GameMode::TDM ? "TDM" : "")));
        EXPECT_FLOAT_EQ(listener(), 0.3f);
        EXPECT_NEAR(turn_per_frame(), 5.0f, 1e-3f) << "the look turns at the new sensitivity";
    }
}

// The director's own sounds, the auto-fire suggestion and muting, on the small match scene
// whose two-clip background lists and played-clip journal show which entry plays.
class MatchSounds : public MatchTest {
  protected:
    // Matches the whole clip name, so "voice1" and "voice0" are counted apart.
    int times_played(const std::string& clip) {
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
};

TEST_F(MatchSounds, BackgroundListsNeverPlayTheirFirstEntryAndStopWithTheMatch) {
    GameManager& g = load();
    run_seconds(4.1);
    EXPECT_EQ(times_played("letsgo"), 1) << "the start cue as the instruction panel closes";
    ASSERT_TRUE(g.axtrasound->clip);
    EXPECT_EQ(g.axtrasound->clip->name(), "letsgo");
    // If both entries of a two-clip list were equally likely, twelve calls would miss the first
    // only once in 4096 runs, so the zero count below is strong evidence.
    for (int i = 0; i < 12; ++i) {
        g.voiceoversfun();
        run_seconds(2.1);
    }
    EXPECT_EQ(times_played("voice1"), 12);
    EXPECT_EQ(times_played("voice0"), 0);
    ASSERT_TRUE(g.myaudio->clip);
    EXPECT_EQ(g.myaudio->clip->name(), "voice1");
    // By now 4.1 + 12 × 2.1 = 29.3 s have run, and 129.3 s after this call. That covers the cues
    // at 10, 40, 70 and 100 s and stops just short of the one at 130 s.
    run_seconds(100.0);  // ambient at 10 s, then every 30 s
    EXPECT_EQ(times_played("ambient1"), 4);
    EXPECT_EQ(times_played("ambient0"), 0);
    ASSERT_TRUE(g.axtrasound->clip);
    // The ambient clip replaces the start cue on the same source, while voice-overs use myaudio
    // and leave it alone.
    EXPECT_EQ(g.axtrasound->clip->name(), "ambient1");

    g.gamestopped = true;
    g.voiceoversfun();
    // Longer than two 30 s intervals, so a chain that was still alive would have played again.
    run_seconds(65.0);
    EXPECT_EQ(times_played("ambient1"), 4) << "the chain ends once the match is decided";
    EXPECT_EQ(times_played("voice1"), 12);
    // The death sound is not held back by the stopped match, unlike the voice-overs and the
    // ambient chain.
    g.deathsoundfun();
    frames(2);
    EXPECT_EQ(times_played("death"), 1);
}

TEST_F(MatchSounds, AutoFireSuggestionFreezesUntilTheToggleIsUsed) {
    GameManager& g = load();
    g.UpdateObjective();
    g.UpdateObjective();
    // The two waits bracket the delay after the objective updates: hidden at 1.4 s, shown by 1.6
    // s.
    run_seconds(1.4);
    EXPECT_FALSE(shown(g.autoshootPanel));
    run_seconds(0.2);
    EXPECT_TRUE(shown(g.autoshootPanel));
    EXPECT_TRUE(shown(g.autoShootpointer));
    EXPECT_EQ(engine.time().time_scale(), 0.0f);
    g.AutoShootSettings(true);
    EXPECT_EQ(engine.prefs().get_int("autoshoot"), 1);
    EXPECT_TRUE(g.autoShoot);
    EXPECT_FALSE(shown(g.autoshootPanel));
    EXPECT_FALSE(shown(g.autoShootpointer));
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
}

TEST_F(MatchSounds, ChoosingAutoFireEarlyCancelsThePendingSuggestion) {
    GameManager& g = load();
    g.UpdateObjective();
    g.UpdateObjective();
    run_seconds(0.5);
    // Declining counts as a choice too: 0 is saved and the waiting suggestion is dropped.
    g.AutoShootSettings(false);
    EXPECT_EQ(engine.prefs().get_int("autoshoot"), 0);
    EXPECT_FALSE(g.autoShoot);
    // Reaches 2.5 s after the updates, well past the 1.6 s at which the other test sees the panel.
    // A time scale still at 1 shows that no freeze took place.
    run_seconds(2.0);
    EXPECT_FALSE(shown(g.autoshootPanel)) << "the suggestion routine was stopped";
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
}

TEST_F(MatchSounds, MuteHidesTheEnemiesAndResumeUnmutes) {
    GameManager& g = load();
    // Created after loading, so muting has to reach enemies that join the match later.
    GameObject& enemy = scene().create("EnemyBot");
    enemy.set_tag("Enemy");
    auto& voice = enemy.add_component<AudioSource>();
    voice.play_on_awake = false;
    g.MuteAllAudios();
    EXPECT_TRUE(voice.mute);
    EXPECT_TRUE(g.gameMusic->mute);
    EXPECT_TRUE(g.clicksound->mute);
    EXPECT_FALSE(enemy.active_self());
    g.ResumeAllAudios();
    // The source sits on an object that muting had switched off, so unmuting must reach it there
    // as well.
    EXPECT_FALSE(voice.mute);
    EXPECT_FALSE(g.gameMusic->mute);

    // Without this precondition, the stopped music below would prove nothing.
    ASSERT_TRUE(g.gameMusic->is_playing());
    g.soundoffer();
    EXPECT_TRUE(g.gameMusic->mute);
    EXPECT_FALSE(g.gameMusic->is_playing());

    g.MissionDialogue = scene().create("MissionDialogue");
    // Frozen by hand, so the return to 1 can only come from closing the dialogue.
    engine.time().set_time_scale(0.0f);
    g.DisableMissionDIalogue();
    EXPECT_FALSE(shown(g.MissionDialogue));
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
}

}  // namespace
}  // namespace sp::test
