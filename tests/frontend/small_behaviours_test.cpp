// The small scene and interface behaviours: screen fitting, scroll steppers, slider steppers,
// self-hiding objects, fake loading bars, score labels and the decorative motions.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/engine_fixture.h"
#include "engine/input/scripted_input.h"
#include "engine/scene3d/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/DestroyFloatingText.h"
#include "frontend/Lightflicker.h"
#include "frontend/MaxStreakShow.h"
#include "frontend/OffObject_Delay.h"
#include "frontend/Rotator.h"
#include "frontend/ScreenResolutionHandler.h"
#include "frontend/ScrollbarLevel.h"
#include "frontend/ShowHighScore.h"
#include "frontend/Slider_velue_plus_minus.h"
#include "frontend/disableobj.h"
#include "frontend/filler.h"
#include "frontend/loadscene.h"
#include "store/keys.h"

namespace sp::test {
namespace {

using SmallBehaviours = EngineTest;

TEST_F(SmallBehaviours, WideScreensMatchTheHeightOfEveryScalerInactiveOnesToo) {
    // The widths over heights are 2.22, 1.78, 1.6 and 1.33. The first three each set their own
    // match value, while the narrowest screen leaves the scalers at the 0.3 they started with.
    struct Case {
        int width, height;
        float match;  // the scalers start at 0.3
    } cases[] = {{2400, 1080, 1.0f}, {1920, 1080, 0.8f}, {1600, 1000, 0.0f}, {1440, 1080, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine.application().set_screen_size(c.width, c.height);
        GameObject& shown = scene().create("canvas");
        GameObject& hidden = scene().create("hidden canvas");
        auto& a = shown.add_component<CanvasScaler>();
        auto& b = hidden.add_component<CanvasScaler>();
        a.match_width_or_height = b.match_width_or_height = 0.3f;
        // Switched off before the fitter exists, so the fitter passes only if its search covers
        // inactive objects too.
        hidden.set_active(false);
        // Added last because it adjusts the scalers while it is being added: the checks follow
        // without a frame in between. A scaler created afterwards would not be covered by this.
        scene().create("fitter").add_component<ScreenResolutionHandler>();
        EXPECT_FLOAT_EQ(a.match_width_or_height, c.match);
        EXPECT_FLOAT_EQ(b.match_width_or_height, c.match);
        EXPECT_NE(ScreenResolutionHandler::Instance, nullptr);
    }
}

TEST_F(SmallBehaviours, ScrollbarSteppersClampAndSwitchTheirButtons) {
    GameObject& up = scene().create("up");
    GameObject& down = scene().create("down");
    auto& up_button = up.add_component<Button>();
    auto& down_button = down.add_component<Button>();
    auto& bar = scene().create("bar").add_component<Scrollbar>();
    auto& inc = up.add_component<ScrollbarLevel>();
    auto& dec = down.add_component<ScrollbarLevel>();
    // Both steppers drive the same bar, and each holds the other's button. That cross-wiring lets
    // a step away from one end switch the button for that end back on.
    inc.Target = dec.Target = Ref<Scrollbar>(bar);
    inc.TheOtherButton = Ref<Button>(down_button);
    dec.TheOtherButton = Ref<Button>(up_button);

    // A step is 0.1, so 0.95 would become 1.05 and is clamped to 1. The button that can go no
    // further is then switched off.
    bar.set_value(0.95f);
    inc.Increment();
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    EXPECT_FALSE(up_button.interactable);
    EXPECT_TRUE(down_button.interactable);
    dec.Decrement();
    // Counted from the clamped 1.0, not from 1.05. The step down also enables the up button again
    // through TheOtherButton.
    EXPECT_NEAR(bar.value(), 0.9f, 1e-6f);
    EXPECT_TRUE(up_button.interactable);
    // The same at the lower end: 0.05 less 0.1 is clamped to 0.
    bar.set_value(0.05f);
    dec.Decrement();
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    EXPECT_FALSE(down_button.interactable);

    // A stepper without its references must log the message and return without touching a bar.
    auto& loose = scene().create("unwired").add_component<ScrollbarLevel>();
    loose.Increment();
    EXPECT_TRUE(logged("Setup ScrollbarIncrementer first!"));
}

TEST_F(SmallBehaviours, SliderSteppersStartFromTheLastFlaggedKeyAndStepByATenth) {
    engine.prefs().set_float(keys::Sensitivity, 0.2f);
    engine.prefs().set_float(keys::Music, 0.6f);
    GameObject& row = scene().create("music row");
    auto& slider = row.add_component<Slider>();
    auto& stepper = row.add_component<Slider_velue_plus_minus>();
    stepper.senstivity = stepper.music = true;  // the later flag wins
    // The stored value reaches the slider during this frame. Seeing 0.6 and not 0.2 shows that the
    // music key replaced the sensitivity key.
    frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    stepper.plus();
    EXPECT_NEAR(slider.value(), 0.7f, 1e-6f);
    // Five more steps from 0.7 would make 1.2, which is past the end of the range.
    for (int i = 0; i < 5; ++i)
        stepper.plus();
    EXPECT_FLOAT_EQ(slider.value(), slider.max_value());  // the slider keeps its range
    // The overshoot is not remembered: one step back from the end lands 0.1 below the maximum at
    // once.
    stepper.minus();
    EXPECT_NEAR(slider.value(), slider.max_value() - 0.1f, 1e-6f);
}

TEST_F(SmallBehaviours, SelfHidingObjectsHideAfterTheirDelayEachTimeTheyAreShown) {
    // Configured while switched off, as a scene builder does, then shown.
    GameObject& hint = scene().create("hint");
    hint.set_active(false);
    hint.add_component<OffObject_Delay>().delay = 0.5f;
    GameObject& flash = scene().create("flash");
    flash.set_active(false);
    flash.add_component<disableobj>().dissabletime = 0.25f;
    hint.set_active(true);
    flash.set_active(true);
    // 20 frames are 0.33 s, past the flash's 0.25 s but short of the hint's 0.5 s.
    frames(20);
    EXPECT_TRUE(hint.active_self());
    EXPECT_FALSE(flash.active_self());
    // 32 frames in all, or 0.53 s, which takes the hint past its delay.
    frames(12);
    EXPECT_FALSE(hint.active_self());
    flash.set_active(true);  // shown again: hidden again
    // 17 frames are 0.28 s, just over the delay. The countdown therefore has to start again from
    // zero at each showing.
    frames(17);
    EXPECT_FALSE(flash.active_self());
}

TEST_F(SmallBehaviours, AZoomHintHidesAsSoonAsTheZoomAxisMoves) {
    auto backend = std::make_unique<ScriptedInput>();
    // The reference is taken before the pointer is moved away. The engine's input owns the backend
    // from then on, and the test goes on steering it through this reference.
    ScriptedInput& script = *backend;
    engine.input().set_backend(std::move(backend));
    GameObject& hint = scene().create("zoom hint");
    // Off while the mode is being set, so that OtherWorking is already true when the hint is first
    // enabled.
    hint.set_active(false);
    hint.add_component<OffObject_Delay>().OtherWorking = true;
    hint.set_active(true);
    frames(30);
    EXPECT_TRUE(hint.active_self());  // no timed hide in this mode
    script.set_axis("Zoom", 1.0f);
    frames(1);
    EXPECT_FALSE(hint.active_self());
}

TEST_F(SmallBehaviours, FloatingTextIsRemovedAfterItsTime) {
    // Held by a Ref because it tests false once the object is destroyed; a plain reference would
    // be left dangling.
    Ref<GameObject> label(scene().create("+100"));
    label->add_component<DestroyFloatingText>().destroyTime = 0.5f;
    // 25 frames are 0.42 s and the ten that follow make 0.58 s, on either side of the 0.5 s limit.
    frames(25);
    EXPECT_TRUE(label);
    frames(10);
    EXPECT_FALSE(label);
}

TEST_F(SmallBehaviours, FakeBarsEndAtExactlyFullAndTheLoadingScreenLoadsTheMenuOnce) {
    int menu_loads = 0;
    // The scene's builder runs at each load, so this counter counts loads of the menu.
    engine.scenes().add_scene("MainMenu", [&](Scene&) { ++menu_loads; });
    GameObject& bar = scene().create("bar");
    auto& image = bar.add_component<Image>();
    // Starts partly filled, so the bar must reach exactly 1 from wherever it stands and then clear
    // isfilling.
    image.set_fill_amount(0.3f);
    auto& fill = bar.add_component<filler>();
    frames(90);
    EXPECT_FLOAT_EQ(image.fill_amount(), 1.0f);
    EXPECT_FALSE(fill.isfilling);

    GameObject& screen = scene().create("loading");
    auto& loading_bar = screen.add_component<Image>();
    loading_bar.set_fill_amount(0.0f);
    screen.add_component<loadscene>().m_Slider = Ref<Image>(loading_bar);
    // One step short of full: 199 x 0.005 = 0.995.
    frames(199);
    EXPECT_EQ(menu_loads, 0);
    frames(3);  // 200 steps of 0.005 fill the bar; the load happens at the end of that frame
    // Still one although further frames have run since the bar filled, so the load must not be
    // asked for again.
    EXPECT_EQ(menu_loads, 1);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
}

TEST_F(SmallBehaviours, ScoreLabelsReadTheStore) {
    engine.prefs().set_int(keys::MaxKillStreak, 4);
    GameObject& streak = scene().create("streak");
    auto& streak_text = streak.add_component<Text>();
    streak.add_component<MaxStreakShow>();
    GameObject& best = scene().create("best");
    auto& best_text = best.add_component<Text>();
    best.add_component<ShowHighScore>();
    frames(1);
    EXPECT_EQ(streak_text.text, "MAX KILL STREAK : 4");
    EXPECT_EQ(best_text.text, "0");  // never written
}

TEST_F(SmallBehaviours, TheRotatorTurnsOnlyAboutTheVerticalAxisByItsCurve) {
    GameObject& prop = scene().create("prop");
    // The tilt about x and z is there to be lost: the rotator has to write both as zero and keep
    // only its own turn about y.
    prop.transform().set_euler_angles({20.0f, 0.0f, 10.0f});
    auto& spin = prop.add_component<Rotator>();
    // A flat curve makes the speed constant, 1 x 2 for each frame, so ten frames give 20 degrees.
    spin.curve = AnimationCurve{{0.0f, 1.0f}, {10.0f, 1.0f}};
    spin.speed = 2.0f;
    frames(10);
    const glm::vec3 angles = prop.transform().euler_angles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 20.0f, 1e-2f);  // 2 degrees a frame
}

TEST_F(SmallBehaviours, AFlickeringLightStaysWithinItsIntensities) {
    GameObject& lamp = scene().create("lamp");
    auto& light = lamp.add_component<Light>();
    auto& flicker = lamp.add_component<Lightflicker>();
    // Both start on the wrong side of the allowed 0.5 to 2.5, so the first sample replaces them
    // and they hold only measured values afterwards.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 300; ++i) {
        frames(1);
        low = std::min(low, light.intensity);
        high = std::max(high, light.intensity);
    }
    // Checks just the last random value drawn, while low and high cover the light over all 300
    // frames.
    EXPECT_GE(flicker.randomintensity, 0.0f);
    EXPECT_LE(flicker.randomintensity, 6.0f);
    EXPECT_GE(low, 0.5f);
    EXPECT_LE(high, 2.5f);
    EXPECT_GT(high - low, 0.1f);  // it does flicker
}

}  // namespace
}  // namespace sp::test
