/*
 * Runs coroutines on a component and checks on which frame each wait ends and what stops a routine
 * early. A routine handed to start_routine runs at once up to its first wait; after that,
 * frames(n) drives it, and it appends the frame number to woke when it resumes. Comparing woke
 * with a list of frames therefore checks both the timing and the number of wakes. The scene's
 * routine count shows whether finished or stopped routines are really gone.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

// A component whose routines record the frame at which each step resumed.
class Waiter : public Component {
  public:
    std::vector<int> woke;
    bool flag = false;
    int child_steps = 0;

    Routine wait_scaled(float s) {
        co_await seconds(s);
        woke.push_back(time().frame_count());
    }
    Routine wait_real(float s) {
        co_await real_seconds(s);
        woke.push_back(time().frame_count());
    }
    Routine wait_frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await next_frame();
            woke.push_back(time().frame_count());
        }
    }
    Routine wait_flag() {
        // The lambda reads the flag through this at each check, so a change made between frames is
        // seen.
        co_await until([this] { return flag; });
        woke.push_back(time().frame_count());
    }
    Routine wait_fixed() {
        co_await fixed_step();
        woke.push_back(time().frame_count());
    }
    Routine child() {
        ++child_steps;
        co_await next_frame();
        ++child_steps;
    }
    Routine parent() {
        co_await child();
        woke.push_back(time().frame_count());
    }
    Routine forever() {
        for (;;) {
            co_await next_frame();
            woke.push_back(time().frame_count());
        }
    }
    // The wait comes first, so the exception is raised while a frame resumes the routine and not
    // inside start_routine.
    Routine throws() {
        co_await next_frame();
        throw std::runtime_error("boom");
    }
};

class Routines : public EngineTest {
  protected:
    Waiter& waiter = scene().create("w").add_component<Waiter>();
};

TEST_F(Routines, ScaledWaitWakesOnTheExactFrame) {
    waiter.start_routine(waiter.wait_scaled(0.1f));  // 6 frames of 1/60 s
    frames(10);
    // Six float steps of 1/60 can add up to slightly less or more than 0.1; the wait must still
    // end on frame 6, not 7.
    EXPECT_EQ(waiter.woke, (std::vector<int>{6}));
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    // Starting after frame 1 shows that the first wake is on the following frame, 2. Two spare
    // frames at the end would reveal a fourth wake.
    frames(1);
    waiter.start_routine(waiter.wait_frames(3));
    frames(5);
    EXPECT_EQ(waiter.woke, (std::vector<int>{2, 3, 4}));
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    waiter.start_routine(waiter.wait_scaled(0.5f));
    waiter.start_routine(waiter.wait_real(0.5f));
    // The real wait ends after 30 frames (0.5 s) despite the zero scale. The scaled one has made
    // no progress by frame 60 and needs 30 more, hence 90.
    engine.time().set_time_scale(0.0f);
    frames(60);
    EXPECT_EQ(waiter.woke, (std::vector<int>{30}));
    engine.time().set_time_scale(1.0f);
    frames(30);
    EXPECT_EQ(waiter.woke, (std::vector<int>{30, 90}));
}

TEST_F(Routines, UntilChecksEveryFrame) {
    waiter.start_routine(waiter.wait_flag());
    frames(3);
    waiter.flag = true;
    frames(1);
    EXPECT_EQ(waiter.woke, (std::vector<int>{4}));
}

TEST_F(Routines, FixedStepWaitsStopAtTimeScaleZero) {
    engine.time().set_time_scale(0.0f);
    waiter.start_routine(waiter.wait_fixed());
    frames(10);
    EXPECT_TRUE(waiter.woke.empty());
    engine.time().set_time_scale(1.0f);
    // Two frames give 0.033 s of scaled time, enough for one fixed step of 0.02 s.
    frames(2);
    EXPECT_EQ(waiter.woke.size(), 1u);
}

TEST_F(Routines, AwaitingAChildResumesWhenItEnds) {
    waiter.start_routine(waiter.parent());
    // No frame has run yet: starting the parent runs straight into the child, up to the child's
    // first wait.
    EXPECT_EQ(waiter.child_steps, 1) << "the child's first step runs at once";
    frames(3);
    EXPECT_EQ(waiter.child_steps, 2);
    ASSERT_EQ(waiter.woke.size(), 1u);
}

TEST_F(Routines, StopRoutineAndStopAll) {
    RoutineHandle h = waiter.start_routine(waiter.forever());
    frames(2);
    waiter.stop_routine(h);
    frames(2);
    EXPECT_EQ(waiter.woke.size(), 2u);
    waiter.start_routine(waiter.forever());
    waiter.start_routine(waiter.forever());
    waiter.stop_all_routines();
    frames(2);
    EXPECT_EQ(waiter.woke.size(), 2u);
    // A count of zero shows that the routines were removed, not merely kept from waking.
    EXPECT_EQ(scene().routines().count(), 0);
}

TEST_F(Routines, DeactivationStopsRoutinesAndRefusesNewOnes) {
    waiter.start_routine(waiter.forever());
    frames(1);
    waiter.game_object().set_active(false);
    frames(3);
    EXPECT_EQ(waiter.woke.size(), 1u);
    // A refused start returns a handle that tests false, and logs the reason.
    EXPECT_FALSE(waiter.start_routine(waiter.forever()));
    EXPECT_TRUE(logged("inactive"));
}

// Routines depend on the object being active, not on the component being enabled, in contrast to
// the test above.
TEST_F(Routines, DisablingTheComponentKeepsThemRunning) {
    waiter.start_routine(waiter.forever());
    waiter.set_enabled(false);
    frames(3);
    EXPECT_EQ(waiter.woke.size(), 3u);
}

TEST_F(Routines, DestroyingTheOwnerCancelsThem) {
    waiter.start_routine(waiter.forever());
    // The waiter reference is not valid once the object is destroyed, so only the scene is asked
    // afterwards.
    destroy(waiter.game_object());
    frames(3);
    EXPECT_EQ(scene().routines().count(), 0);
}

TEST_F(Routines, AThrowingRoutineEndsWithALogLine) {
    waiter.start_routine(waiter.throws());
    // Frame 1 resumes the routine and makes it throw; frame 2 shows that the frame loop carries
    // on.
    frames(2);
    EXPECT_TRUE(logged("boom"));
    EXPECT_EQ(scene().routines().count(), 0);
}

}  // namespace
}  // namespace sp::test
