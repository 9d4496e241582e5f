// The body's yaw look and the smoothed camera look, driven by scripted "Mouse X" / "Aim".
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/engine_fixture.h"
#include "engine/input/scripted_input.h"
#include "engine/util/mathf.h"
#include "match/GameManager.h"
#include "player/SmoothMouseLook.h"
#include "player/SwipeRotate.h"
#include "player/playerrotate.h"
#include "store/keys.h"
#include "weapons/AutoAiming.h"

namespace sp::test {
namespace {

// Maps the yaw from 0..360 to a signed angle, so 270 reads as -90; exactly 180 stays 180.
float yaw_of(const Transform& t) {
    float yaw = quat_to_euler(t.local_rotation()).y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

class LookTest : public EngineTest {
  protected:
    // Not owned: the engine's input holds the backend, and this pointer is valid as long as that
    // backend stays in place.
    ScriptedInput* script = nullptr;

    void SetUp() override {
        // Both are static and outlive a test, so anything left by an earlier test is cleared
        // first.
        GameManager::instance.reset();
        AutoAiming::ins.reset();
        auto backend = std::make_unique<ScriptedInput>();
        // Taken before the move below, after which backend is empty.
        script = backend.get();
        engine.input().set_backend(std::move(backend));
        // Saved before any look component exists. Tests that need another value write it before
        // they create theirs.
        engine.prefs().set_float(keys::Sensitivity, 0.2f);
    }

    playerrotate& make_body() {
        Scene::BuildScope scope(scene());
        GameObject& camera = scene().create("playercamera");
        aim = &camera.add_component<AutoAiming>();
        GameObject& body = scene().create("Player");
        playerrotate& rotate = body.add_component<playerrotate>();
        rotate.autoaim = *aim;
        return rotate;
    }

    // Null until make_body() has run.
    AutoAiming* aim = nullptr;
};

TEST_F(LookTest, SavedSensitivityGivesTenTimesItsValueInDegreesPerUnit) {
    playerrotate& rotate = make_body();
    frames(1);
    // One unit at 0.2 * 10 = 2 degrees adds 2 in each frame, so three frames give 6. The sum does
    // not depend on the frame time.
    script->set_axis("Mouse X", 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(rotate.sensitivityX, 2.0f);
    EXPECT_FLOAT_EQ(rotate.rotationX, 2.0f);
    frames(2);
    EXPECT_FLOAT_EQ(rotate.rotationX, 6.0f);
}

TEST_F(LookTest, HoldingAimSwitchesToAimSensitivityAndBackOnRelease) {
    engine.prefs().set_float(keys::Sensitivity, 0.5f);
    playerrotate& rotate = make_body();
    // Used as it stands, without the factor of ten that the saved value gets.
    rotate.aimSens = 1.5f;
    script->set_axis("Mouse X", 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(rotate.sensitivityX, 5.0f);
    script->hold("Aim");
    frames(1);
    EXPECT_FLOAT_EQ(rotate.sensitivityX, 1.5f);
    // 5 + 1.5: the sensitivity switches before this frame's look is added. The release works the
    // same way, giving 6.5 + 5 = 11.5.
    EXPECT_FLOAT_EQ(rotate.rotationX, 6.5f);
    script->release("Aim");
    frames(1);
    EXPECT_FLOAT_EQ(rotate.sensitivityX, 5.0f);
    EXPECT_FLOAT_EQ(rotate.rotationX, 11.5f);
}

TEST_F(LookTest, LockedAimAssistHoldsTheBodyWhichCatchesUpAfterwards) {
    playerrotate& rotate = make_body();
    frames(1);
    // The assist itself drops a lock on look input; held here by hand, its own step off.
    aim->set_enabled(false);
    aim->locked = true;
    script->set_axis("Mouse X", 1.0f);
    frames(20);  // 40 degrees asked for
    script->set_axis("Mouse X", 0.0f);
    frames(10);
    // The look keeps adding up while the body is held, 20 frames * 2 degrees, and that stored
    // angle is what the body turns to once the lock is gone.
    EXPECT_FLOAT_EQ(rotate.rotationX, 40.0f);
    EXPECT_NEAR(yaw_of(rotate.transform()), 0.0f, 1e-4f);

    aim->locked = false;
    frames(1);
    const float first_step = yaw_of(rotate.transform());
    EXPECT_GT(first_step, 1.0f);
    EXPECT_LT(first_step, 40.0f);  // turns towards it, smoothly
    frames(120);
    EXPECT_NEAR(yaw_of(rotate.transform()), 40.0f, 0.01f);
}

TEST_F(LookTest, OnALadderTheBodyFacesTheLadderAndKeepsThatBase) {
    playerrotate& rotate = make_body();
    frames(1);
    rotate.climbing = true;
    // Facing +X is a yaw of 90 degrees.
    rotate.ladderforward = {1.0f, 0.0f, 0.0f};
    script->set_axis("Mouse X", 1.0f);
    frames(90);
    // Ninety frames of input would have added 180 degrees, so look input must not build up while
    // climbing.
    EXPECT_FLOAT_EQ(rotate.rotationX, 0.0f);
    EXPECT_NEAR(yaw_of(rotate.transform()), 90.0f, 0.01f);
    rotate.climbing = false;
    script->set_axis("Mouse X", 0.0f);
    frames(90);
    // rotationX was 0 on the ladder, so the 90 degrees must have become the base that later look
    // is added to; otherwise the body would swing back to 0.
    EXPECT_NEAR(yaw_of(rotate.transform()), 90.0f, 0.01f);
}

class SmoothLookTest : public LookTest {
  protected:
    SmoothMouseLook& make_view() {
        GameObject& camera = scene().create("View");
        return camera.add_component<SmoothMouseLook>();
    }
};

TEST_F(SmoothLookTest, StartTakesTheSavedSensitivityTimesTen) {
    SmoothMouseLook& look = make_view();
    frames(1);
    EXPECT_FLOAT_EQ(look.sensitivity, 2.0f);
    EXPECT_FLOAT_EQ(look.sensitivityAmt, 2.0f);
}

TEST_F(SmoothLookTest, PausedTimeScaleLeavesTheViewAlone) {
    SmoothMouseLook& look = make_view();
    frames(10);  // past the first 0.1 s, in which the view snaps (playerMovedTime 0)
    script->set_axis("Mouse X", 3.0f);
    script->set_axis("Mouse Y", 2.0f);
    frames(1);  // the view lags behind the look it smooths towards
    // Taken while the view is still behind its target. If smoothing went on during the pause, the
    // next 30 frames would move it away from this value.
    const glm::quat lagging = look.transform().rotation();
    EXPECT_FLOAT_EQ(look.rotationX, 6.0f);
    engine.time().set_time_scale(0.0f);
    // The axes are still held at 3 and 2, so input during the pause has to be dropped as well.
    frames(30);
    EXPECT_FLOAT_EQ(look.rotationX, 6.0f);
    EXPECT_FLOAT_EQ(look.rotationY, 4.0f);
    EXPECT_EQ(look.transform().rotation(), lagging);

    engine.time().set_time_scale(1.0f);
    frames(1);
    // 6 + 6: only the one frame after the pause counts, with nothing saved up from the paused
    // ones.
    EXPECT_FLOAT_EQ(look.rotationX, 12.0f);
    EXPECT_FLOAT_EQ(look.rotationY, 8.0f);
    EXPECT_NE(look.transform().rotation(), lagging);
}

TEST_F(SmoothLookTest, PitchStopsAtItsLimitAndYawPublishesItsChange) {
    SmoothMouseLook& look = make_view();
    frames(1);
    script->set_axis("Mouse Y", 10.0f);  // 20 degrees a frame
    script->set_axis("Mouse X", -1.0f);
    frames(10);
    // The pitch goes 20, 40, 60, 80 and would reach 100 in the fifth frame, where it stops at 85.
    EXPECT_FLOAT_EQ(look.rotationY, 85.0f);
    EXPECT_FLOAT_EQ(look.inputY, 85.0f);
    // The change of the last frame alone, -1 * 2 degrees, not the -20 gathered over ten frames.
    EXPECT_FLOAT_EQ(look.horizontalDelta, -2.0f);
    script->set_axis("Mouse X", 0.0f);
    // Long enough for the smoothed view to settle on its target before its angles are read.
    frames(200);
    const glm::vec3 euler = quat_to_euler(look.transform().rotation());
    // Looking up is a negative turn about X, so -85 reads back as 275.
    EXPECT_NEAR(euler.x, 360.0f - 85.0f, 0.05f);  // looking up
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

TEST(ClampAngle, KeepsTheSignedRemainderThenClamps) {
    // Whole turns come off first and the sign stays: 370 becomes 10, where a plain clamp would
    // give 360. -400 becomes -40 and is then clamped to -30, and -100 is not turned into 260.
    struct Case {
        float angle, min, max, expected;
    } cases[] = {
        {30, -85, 85, 30},      {100, -85, 85, 85},  {-100, -85, 85, -85}, {370, -360, 360, 10},
        {-370, -360, 360, -10}, {720, -360, 360, 0}, {-400, -30, 30, -30},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST_F(LookTest, SwipeSpinDecaysToHalfADegreeAFrameAndKeepsTurning) {
    GameObject& turntable = scene().create("Turntable");
    SwipeRotate& swipe = turntable.add_component<SwipeRotate>();
    script->set_pointer({0, 0}, true);
    script->set_axis("Mouse X", 4.0f);
    frames(1);
    EXPECT_FLOAT_EQ(swipe.f_difX, 4.0f);  // |0 - 4|
    // A drag towards positive X spins the other way, which is why the turn measured below is
    // negative.
    EXPECT_EQ(swipe.i_direction, -1);
    script->set_pointer({0, 0}, false);
    frames(200);
    // The spin settles near half a degree instead of stopping; the tolerance allows for the last
    // decay step ending slightly off.
    EXPECT_NEAR(swipe.f_difX, 0.5f, 0.051f);
    const float before = yaw_of(turntable.transform());
    frames(1);
    // Takes the short way round, so a step from -179.8 to 179.7 counts as -0.5 and not as 359.5.
    const float turned = delta_angle(before, yaw_of(turntable.transform()));
    EXPECT_NEAR(turned, -0.5f, 0.051f);
}

}  // namespace
}  // namespace sp::test
