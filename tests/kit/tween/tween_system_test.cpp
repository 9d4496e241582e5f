// The tween service: timing, curves, loops, delay, replacement, cancelling and dead objects.
#include "kit/tween/tween_system.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

using tween::Ease;
using tween::Loop;
using tween::TweenOptions;
using tween::TweenSystem;

// Starts tweens through the free functions, advances the engine by whole frames of 1/60 s and
// compares the transform with hand-computed positions. The free functions hand their work to the
// scene's TweenSystem, which the tests ask whether an object or a single tween is still running.
// Nothing moves between calls of frames(), so the frame counts are the timing: 60 of them make one
// second of tween time.
class TweenTest : public EngineTest {
  protected:
    GameObject& object(glm::vec3 at = glm::vec3(0.0f)) {
        GameObject& go = scene().create("Moved");
        go.transform().set_local_position(at);
        return go;
    }
    TweenSystem& tweens() { return scene().system<TweenSystem>(); }
    // Most moves here run along x, so this one coordinate tells how far a tween has come.
    static float x(const GameObject& go) { return go.transform().local_position().x; }
};

TEST_F(TweenTest, ALinearMoveIsHalfwayAtHalfTimeAndOnTargetAtItsEnd) {
    GameObject& go = object({0, 1, 0});
    int completed = 0;
    tween::move_local(go, {6, 1, 0}, 1.0f, {.on_complete = [&] { ++completed; }});
    frames(30);
    EXPECT_NEAR(x(go), 3.0f, 1e-3f);
    // 59 frames so far: the callback must wait for the 60th, when the object is on its target.
    frames(29);
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(go.transform().local_position(), glm::vec3(6, 1, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens().is_tweening(go));
    // More frames must not call it again.
    frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EaseInOutBackOvershootsBothEndsAndSettlesOnTarget) {
    GameObject& go = object();
    tween::move_local(go, {10, 0, 0}, 1.0f, {.ease = Ease::InOutBack});
    float low = 0.0f, high = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        low = std::min(low, x(go));
        high = std::max(high, x(go));
    }
    // Over a distance of 10, these bounds ask for a swing of more than 5% past either end.
    EXPECT_LT(low, -0.5f);
    EXPECT_GT(high, 10.5f);
    EXPECT_FLOAT_EQ(x(go), 10.0f);
}

TEST_F(TweenTest, APingPongGoesThereAndBackForEachLoop) {
    GameObject& go = object({1, 0, 0});
    int completed = 0;
    // The 0.5 s is the time of one leg, so a loop there and back takes 60 frames and both loops
    // 120.
    tween::scale(go, {2, 2, 2}, 0.5f,
                 {.loop = Loop::PingPong, .loops = 2, .on_complete = [&] { ++completed; }});
    frames(30);  // end of the first leg
    EXPECT_NEAR(go.transform().local_scale().x, 2.0f, 1e-3f);
    frames(15);  // halfway back
    EXPECT_NEAR(go.transform().local_scale().x, 1.5f, 1e-3f);
    frames(15);
    EXPECT_NEAR(go.transform().local_scale().x, 1.0f, 1e-3f);
    // One full cycle is over, but on_complete waits for the last loop.
    EXPECT_EQ(completed, 0);
    frames(60);  // second cycle ends back at the start
    EXPECT_EQ(go.transform().local_scale(), glm::vec3(1.0f));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, AnEndlessPingPongNeverCompletes) {
    GameObject& go = object();
    bool completed = false;
    // With no loop count given, the tween runs until something stops it.
    tween::move_local(go, {1, 0, 0}, 0.25f,
                      {.loop = Loop::PingPong, .on_complete = [&] { completed = true; }});
    // 10 s, or 20 round trips of 0.5 s each.
    frames(600);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tweens().is_tweening(go));
    EXPECT_GE(x(go), 0.0f);
    EXPECT_LE(x(go), 1.0f);
}

TEST_F(TweenTest, ARestartLoopJumpsBackAndEndsOnTarget) {
    GameObject& go = object();
    tween::move_local(go, {4, 0, 0}, 0.5f, {.loop = Loop::Restart, .loops = 3});
    // 45 frames are 0.75 s: one cycle of 0.5 s and half of the next, which began again at 0, so x
    // is 2.
    frames(45);  // halfway through the second cycle
    EXPECT_NEAR(x(go), 2.0f, 1e-3f);
    frames(45);
    // After 90 frames the third cycle is over, and the object stays on the target instead of
    // jumping back.
    EXPECT_FLOAT_EQ(x(go), 4.0f);
    EXPECT_FALSE(tweens().is_tweening(go));
}

TEST_F(TweenTest, ADelayedMoveStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    GameObject& go = object();
    tween::move_local(go, {10, 0, 0}, 1.0f, {.delay = 0.5f});
    frames(15);
    EXPECT_FLOAT_EQ(x(go), 0.0f);
    // Moved while the delay still runs, so the start value must be read when the delay ends and
    // not at the call.
    go.transform().set_local_position({5, 0, 0});
    frames(15 + 30);  // delay over, then half the move
    // Halfway from 5 to 10. A start remembered from the call would give 5 instead.
    EXPECT_NEAR(x(go), 7.5f, 1e-2f);
    frames(30);
    EXPECT_FLOAT_EQ(x(go), 10.0f);
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningOneButNotTheScale) {
    GameObject& go = object();
    bool first_done = false;
    tween::move_local(go, {10, 0, 0}, 1.0f, {.on_complete = [&] { first_done = true; }});
    auto scale = tween::scale(go, {3, 3, 3}, 1.0f);
    frames(30);
    // Takes over at x = 5, where the first move has come to, and leads back to 0.
    auto second = tween::move_local(go, {0, 0, 0}, 0.5f);
    // The new move and the scale: the replaced move is dropped at once, without its callback.
    EXPECT_EQ(tweens().running_count(), 2u);
    frames(30);
    EXPECT_FLOAT_EQ(x(go), 0.0f);
    EXPECT_FALSE(tweens().is_running(second));
    EXPECT_FALSE(first_done);
    EXPECT_FALSE(tweens().is_running(scale));
    EXPECT_EQ(go.transform().local_scale(), glm::vec3(3.0f));
}

TEST_F(TweenTest, CancelStopsWhereTheObjectIsWithoutCompleting) {
    GameObject& go = object();
    bool completed = false;
    tween::move_local(go, {6, 0, 0}, 1.0f, {.on_complete = [&] { completed = true; }});
    tween::scale(go, {2, 2, 2}, 1.0f);
    frames(30);
    // One call ends both the move and the scale and returns how many tweens it stopped.
    EXPECT_EQ(tween::cancel(go), 2);
    float stopped = x(go);
    frames(60);
    EXPECT_FLOAT_EQ(x(go), stopped);
    EXPECT_FALSE(completed);
    // An id that belongs to no running tween gives false.
    EXPECT_FALSE(tweens().cancel(12345));
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently) {
    GameObject& go = object();
    bool completed = false;
    tween::move_local(go, {6, 0, 0}, 0.5f, {.on_complete = [&] { completed = true; }});
    frames(10);
    // Destroyed 10 frames into a move of 30, so the tween still has work left when its object
    // goes.
    destroy(go);
    frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens().running_count(), 0u);
}

TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroUnlessTheTweenRunsUnscaled) {
    GameObject& scaled = object();
    GameObject& unscaled = object();
    tween::move_local(scaled, {1, 0, 0}, 1.0f);
    tween::move_local(unscaled, {1, 0, 0}, 1.0f, {.unscaled_time = true});
    // Set after both tweens have started, so it also has to hold for tweens already running.
    engine.time().set_time_scale(0.0f);
    frames(60);
    EXPECT_FLOAT_EQ(x(scaled), 0.0f);
    EXPECT_FLOAT_EQ(x(unscaled), 1.0f);
}

TEST_F(TweenTest, WorldMovesFollowTheParentAndZeroDurationsJump) {
    GameObject& parent = object({10, 0, 0});
    GameObject& child = scene().create("Child", &parent);
    tween::move(child, {0, 5, 0}, 1.0f);
    frames(60);
    EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(0, 5, 0)), 0.0f, 1e-5f);
    // The parent stands at x = 10, so world x = 0 is local x = -10.
    EXPECT_NEAR(glm::distance(child.transform().local_position(), glm::vec3(-10, 5, 0)), 0.0f,
                1e-5f);
    int completed = 0;
    // A duration of 0 must not be divided by. The object is on its target after the next frame,
    // and the callback still comes.
    tween::move_local(child, {1, 1, 1}, 0.0f, {.on_complete = [&] { ++completed; }});
    frames(1);
    EXPECT_EQ(child.transform().local_position(), glm::vec3(1, 1, 1));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, OnCompleteMayStartTheNextTweenOfTheSameObject) {
    GameObject& go = object();
    // The callback adds a tween while the system is still finishing the old one, so the new one
    // must neither be lost nor removed with it.
    tween::move_local(go, {2, 0, 0}, 0.5f, {.on_complete = [&] {
                          tween::move_local(go, {2, 4, 0}, 0.5f);
                      }});
    // Two moves of 30 frames fill this exactly, so a frame lost between them would leave y short
    // of 4.
    frames(60);
    EXPECT_EQ(go.transform().local_position(), glm::vec3(2, 4, 0));
}

TEST_F(TweenTest, NonFiniteRequestsAreRefused) {
    GameObject& go = object();
    // An id of 0 means that no tween was started.
    EXPECT_EQ(tween::move_local(go, {NAN, 0, 0}, 1.0f), 0u);
    EXPECT_EQ(tween::scale(go, {1, 1, 1}, INFINITY), 0u);
    EXPECT_TRUE(logged("non-finite"));
    EXPECT_FALSE(tweens().is_tweening(go));
}

}  // namespace
}  // namespace sp::test
