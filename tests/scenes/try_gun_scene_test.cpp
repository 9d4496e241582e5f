// The gun shop's trial scene: its countdown, pause, camera sensitivity and practice targets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/input/scripted_input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "kit/botlayer/character_damage.h"
#include "match/TargetRange.h"
#include "player/playerrotate.h"
#include "scenes/scene_fixture.h"
#include "scenes/try_gun_scene.h"
#include "weapons/weaponselector.h"

namespace sp::test {
namespace {

// Plays the trial scene frame by frame and checks it through GameManager1, the interface objects
// and the preference store. A trial is set up by preferences written before the scene loads, and
// its outcome travels back to the menu the same way, through "levelcomplete". Times are therefore
// given as frame counts, multiples of kFps, with a couple of spare frames where an event must
// already have happened. The later tests look past the clock, at the gun held, the practice
// targets, the player's balances and the match that follows.
constexpr int kFps = 60;

class TryGunScene : public GameplaySceneTest {
  protected:
    // The shop's hand-over: "tryonce" and the weapon index under "trygun".
    void start_trial(int tryonce, int weapon = 7) {
        // Both preferences go in before load_now, so the scene finds them when it starts. The
        // helper returns void because the ASSERT macros require it.
        engine.prefs().set_int("tryonce", tryonce);
        engine.prefs().set_int("trygun", weapon);
        ASSERT_TRUE(engine.scenes().load_now(kTryGunScene));
        ASSERT_TRUE(GameManager1::instance);
    }
    // Valid only while the trial scene is loaded, since the instance goes away with it. Fetch it
    // again after a scene change instead of keeping the reference.
    GameManager1& trial() { return *GameManager1::instance; }
    // A null reference counts as hidden, so a false result does not prove that the object exists.
    bool shown(const Ref<GameObject>& object) { return object && object->active_in_hierarchy(); }
};

TEST(TrialCountdownText, MinutesAndSecondsRoundedDown) {
    // 39.99 must read 00:39, not round up to 00:40, and -0.01 covers a last frame that steps past
    // zero, which must not print a negative time.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{40.0f, "00:40"}, {39.99f, "00:39"}, {61.5f, "01:01"}, {600.0f, "10:00"},
                 {0.5f, "00:00"},  {0.0f, "00:00"},   {-0.01f, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(GameManager1::countdown_text(c.seconds), c.text) << c.seconds;
}

TEST_F(TryGunScene, ATrialCountsDownThenGoesBackToTheMenu) {
    // Not a first run: the menu's first-run set-up would clear "levelcomplete" again.
    engine.prefs().set_int("FirstTime", 1);
    start_trial(1);
    frames(kFps * 10);
    EXPECT_EQ(trial().timer->text, "00:30");
    EXPECT_FALSE(shown(trial().completepenal));
    // Together with the first 10 s this makes the full 40 s; the two extra frames keep rounding in
    // the summed frame times from leaving the clock just short.
    frames(kFps * 30 + 2);
    EXPECT_TRUE(trial().istescompleted);
    EXPECT_TRUE(shown(trial().completepenal));
    EXPECT_EQ(trial().timer->text, "00:00");
    EXPECT_EQ(engine.service<AudioListener>().volume(), 0.0f);
    EXPECT_EQ(engine.prefs().get_int("levelcomplete"), 0) << "the menu waits 4 s";
    // The panel stays up for 4 s before the menu loads, so the scene name is checked just after
    // that.
    frames(kFps * 4 + 2);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
    // The trial left "levelcomplete" = 1: the menu reopened the gun shop and cleared it.
    ASSERT_TRUE(MainMenuManager::_instane);
    EXPECT_EQ(MainMenuManager::_instane->CurrentPanelState, panelState::GunSelection);
    EXPECT_EQ(engine.prefs().get_int("levelcomplete"), 0);
}

TEST_F(TryGunScene, TheTrialsExitShowsTheDirectorsLoadingScreen) {
    engine.prefs().set_int("FirstTime", 1);
    start_trial(1);
    frames(2);
    ASSERT_TRUE(GameManager::instance) << "the disabled director still answers";
    // Asserted first because shown() is also false for a null reference, and the next check would
    // then pass with no screen at all.
    ASSERT_TRUE(director().LoadingDailog);
    EXPECT_FALSE(shown(director().LoadingDailog));
    // loadscene shows the screen and writes "levelcomplete" during the call, while the scene
    // changes on the next frame. That gap is what lets the screen be checked before frames(1).
    trial().loadscene();
    EXPECT_TRUE(shown(director().LoadingDailog));
    EXPECT_EQ(engine.prefs().get_int("levelcomplete"), 1);
    frames(1);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu") << "loaded at once";
}

TEST_F(TryGunScene, WithoutATrialTheClockNeverRuns) {
    start_trial(0);
    // 45 s is longer than a whole trial, so a clock that ran by mistake would have reached zero by
    // now.
    frames(kFps * 45);
    EXPECT_FLOAT_EQ(trial().timeRemaining, 40.0f);
    EXPECT_EQ(trial().timer->text, "00:40");
    EXPECT_FALSE(shown(trial().completepenal));
    EXPECT_EQ(engine.scenes().active_scene_name(), kTryGunScene);
}

TEST_F(TryGunScene, PauseStopsTheClockAndResumeRestartsIt) {
    start_trial(1);
    frames(kFps * 5);
    Button* pause = find("PauseButton")->get_component<Button>();
    ASSERT_TRUE(pause->click());
    EXPECT_EQ(engine.time().time_scale(), 0.0f);
    EXPECT_TRUE(shown(trial().pausePanel));
    EXPECT_FALSE(shown(director().pausePanel)) << "the trial's own pause, not the match's";
    // Taken after the pause, so the ten seconds of frames that follow must leave it unchanged.
    const float left = trial().timeRemaining;
    frames(kFps * 10);
    EXPECT_FLOAT_EQ(trial().timeRemaining, left);
    trial().GameResume();
    EXPECT_FALSE(shown(trial().pausePanel));
    frames(kFps);
    // One second of frames should cost one second of trial; the 0.05 tolerance is three frames at
    // 60 per second.
    EXPECT_NEAR(trial().timeRemaining, left - 1.0f, 0.05f);
}

TEST_F(TryGunScene, CameraSensitivitySliderIsSavedAndReloaded) {
    start_trial(1);
    frames(2);
    Slider& slider = *trial().cameraSensitivitySlider;
    trial().LoadCameraSensitivity();
    EXPECT_FLOAT_EQ(slider.value(), 3.0f) << "nothing saved: the current normalSens";
    // Moving the slider must reach both the live camera and the store, with no separate save step.
    slider.set_value(6.5f);
    EXPECT_FLOAT_EQ(trial().cameraManager->normalSens, 6.5f);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("CameraSensitivity"), 6.5f);
    // Written behind the slider's back: the camera still has 6.5, so reading 2.0 after the reload
    // shows that the stored value wins over the current one.
    engine.prefs().set_float("CameraSensitivity", 2.0f);
    trial().LoadCameraSensitivity();
    EXPECT_FLOAT_EQ(slider.value(), 2.0f);
}

TEST_F(TryGunScene, RestartOpensTheFirstSceneAndQuitAsksToQuit) {
    start_trial(1);
    frames(2);
    // Pausing first matters: the time scale is 0 when restart is called, and it must be back at 1
    // before the menu loads or the menu would open frozen.
    trial().GamePause();
    trial().restart();
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
    frames(1);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
    EXPECT_FALSE(GameManager1::instance) << "gone with its scene";

    // A second trial is needed because the first director went with its scene.
    start_trial(1);
    trial().ApplicationQuit();
    EXPECT_TRUE(engine.application().quit_requested());
}

TEST_F(TryGunScene, OnlyTheTrialGunIsHeld) {
    start_trial(1, 12);
    frames(2);
    auto* selector = scene().find_object_of_type<weaponselector>();
    ASSERT_NE(selector, nullptr);
    // Guards the comparison below: with 12 or fewer weapons, index 12 would never come up and the
    // loop could not show that the trial gun is held.
    ASSERT_GT(selector->Weapons.size(), 12u);
    for (size_t i = 0; i < selector->Weapons.size(); ++i)
        EXPECT_EQ(selector->Weapons[i]->active_self(), i == 12) << "weapon " << i;
}

TEST_F(TryGunScene, ShotTargetsComeBackAndTheTrialPaysNothing) {
    start_trial(1);
    frames(2);
    auto* range = scene().find_object_of_type<TargetRange>();
    ASSERT_NE(range, nullptr);
    const int targets = range->standing();
    ASSERT_EQ(targets, static_cast<int>(try_gun_range().enemy_spawn.size()));
    // Read before the shooting, so the later comparison holds whatever balance the store started
    // with.
    const int coins = engine.prefs().get_int("Coins");
    // The hits are marked as the player's, which makes the unchanged coins and kill count
    // meaningful: these are kills that could have been credited.
    for (auto* dummy : scene().find_objects_of_type<botlayer::CharacterDamage>())
        dummy->apply_damage(botlayer::Hit{.amount = 1000.0f, .from_player = true});
    // Five seconds after the hits at least one target must be gone, and by eight seconds all must
    // be standing again. Equal replaced and downed totals show that no target was counted twice.
    frames(kFps * 5);
    EXPECT_LT(range->standing(), targets) << "shot down and removed";
    frames(kFps * 3);
    EXPECT_EQ(range->standing(), targets);
    EXPECT_EQ(range->replaced(), targets);
    EXPECT_EQ(range->downed(), targets);
    EXPECT_EQ(engine.prefs().get_int("Coins"), coins);
    EXPECT_EQ(engine.prefs().get_int("EnemyBotsKilled"), 0);
}

// Every balance the player holds, as the store has it.
std::vector<int> balances(PrefsStore& prefs) {
    // The order is fixed so that two snapshots can be compared element by element.
    return {prefs.get_int("Coins"), prefs.get_int("gems"), prefs.get_int("GrenadeCount"),
            prefs.get_int("MedKitCount")};
}

TEST_F(TryGunScene, ATrialThrownIntoWithGrenadesLeavesEveryBalanceAsItWas) {
    engine.prefs().set_int("FirstTime", 1);
    engine.prefs().set_int("Coins", 1234);
    engine.prefs().set_int("gems", 17);
    engine.prefs().set_int("GrenadeCount", 3);
    engine.prefs().set_int("MedKitCount", 2);
    const std::vector<int> before = balances(engine.prefs());
    auto backend = std::make_unique<ScriptedInput>();
    // The raw pointer is taken before the move because the engine's input then owns the backend;
    // it stays usable while that backend is installed.
    ScriptedInput* script = backend.get();
    engine.input().set_backend(std::move(backend));
    start_trial(1);
    frames(kFps);
    EXPECT_EQ(balances(engine.prefs()), before) << "nothing is added when the trial opens";
    // Holding for a second and then releasing for a second makes three separate presses, one for
    // each grenade saved above.
    for (int i = 0; i < 3; ++i) {
        script->hold("ThrowGrenade");
        frames(kFps);
        script->release("ThrowGrenade");
        frames(kFps);
    }
    // One second, six of throwing and these 40 make 47 s, past the 40 s trial and the 4 s wait, so
    // the menu is open when the balances are compared.
    frames(kFps * 40);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
    EXPECT_EQ(balances(engine.prefs()), before);
}

TEST_F(TryGunScene, TheMatchAfterATrialThatNothingClosedIsANormalOne) {
    start_trial(1, 12);  // the command line's trial: no shop runs after it
    // "tryonce" is still 1 here, as the trial was never finished. Starting a match has to clear
    // it, or the trial gun would carry over.
    ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0));
    EXPECT_EQ(engine.prefs().get_int("tryonce"), 0);
    engine.run_for(1.0);
    auto* selector = scene().find_object_of_type<weaponselector>();
    ASSERT_NE(selector, nullptr);
    // Collecting the active indices checks number and identity at once: a trial gun left in hand
    // beside the rifle would give {5, 12} and fail.
    std::vector<int> held;
    for (size_t i = 0; i < selector->Weapons.size(); ++i)
        if (selector->Weapons[i]->active_self()) held.push_back(static_cast<int>(i));
    EXPECT_EQ(held, std::vector<int>{5}) << "the loadout's rifle, not the trial gun";
}

}  // namespace
}  // namespace sp::test
