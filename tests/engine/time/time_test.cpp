/*
 * Drives the clock frame by frame and checks fixed steps, time scale, the order of phases within a
 * frame, and calls scheduled by name. Ticker counts its fixed updates and, when given a list,
 * notes each phase it passes through, so tests can compare plain numbers or strings. A frame lasts
 * 1/60 s and a fixed step 0.02 s, and the expected counts follow from these two. Scheduled calls
 * run on scaled time, so they stand still at scale zero.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

class Ticker : public Component {
  public:
    // Null means no recording. The list stops at eight entries, which is what two frames produce
    // less the last "late".
    std::vector<std::string>* order = nullptr;
    int fixed = 0;
    float fixed_dt_seen = 0.0f;
    int fired = 0;

    Routine each_frame() {
        for (;;) {
            co_await next_frame();
            if (order && order->size() < 8) order->push_back("routine");
        }
    }

  protected:
    void fixed_update() override {
        ++fixed;
        // Inside a fixed update, delta_time gives the fixed step and not the length of the frame.
        fixed_dt_seen = time().delta_time();
        if (order && order->size() < 8) order->push_back("fixed");
    }
    void update() override {
        if (order && order->size() < 8) order->push_back("update");
    }
    void late_update() override {
        if (order && order->size() < 8) order->push_back("late");
    }
};

class TimeTest : public EngineTest {
  protected:
    Ticker& ticker = scene().create("t").add_component<Ticker>();
};

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndReportTheFixedDelta) {
    // 60 frames make 1 s, and 1 / 0.02 is 50 steps. The second 60 frames run at scale zero:
    // unscaled time goes on to 2 s while scaled time and the step count stay put.
    frames(60);
    EXPECT_EQ(ticker.fixed, 50);
    EXPECT_FLOAT_EQ(ticker.fixed_dt_seen, 0.02f);
    engine.time().set_time_scale(0.0f);
    frames(60);
    EXPECT_EQ(ticker.fixed, 50);
    EXPECT_FLOAT_EQ(engine.time().delta_time(), 0.0f);
    EXPECT_NEAR(engine.time().unscaled_time(), 2.0f, 1e-4);
    EXPECT_NEAR(engine.time().time(), 1.0f, 1e-4);
}

// Both a negative scale and NaN are refused, leaving the default of 1.
TEST_F(TimeTest, RejectsBadTimeScales) {
    engine.time().set_time_scale(-1.0f);
    engine.time().set_time_scale(std::nanf(""));
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
}

TEST_F(TimeTest, FrameOrder) {
    std::vector<std::string> order;
    // The ticker only points at this local list, so no frame may run after the list is gone.
    ticker.order = &order;
    ticker.start_routine(ticker.each_frame());
    // A delay of zero still waits for the next frame's timer phase, which is why "update" and not
    // "timer" comes first in the list.
    ticker.invoke_repeating("tick", 0.0f, 1.0f / 60.0f, [&] {
        if (order.size() < 8) order.push_back("timer");
    });
    frames(2);
    // Frame 1 has no fixed step yet (0.0167 s < 0.02 s); frame 2 has one.
    EXPECT_EQ(order, (std::vector<std::string>{"update", "timer", "routine", "late", "fixed",
                                               "update", "timer", "routine"}));
}

TEST_F(TimeTest, InvokeFiresOnceAfterItsDelay) {
    ticker.invoke("hide", 0.5f, [&] { ++ticker.fired; });
    EXPECT_TRUE(ticker.is_invoking("hide"));
    // 0.5 s is 30 frames: nothing may fire on the 29th, and the call is forgotten once it has
    // fired on the 30th.
    frames(29);
    EXPECT_EQ(ticker.fired, 0);
    frames(1);
    EXPECT_EQ(ticker.fired, 1);
    EXPECT_FALSE(ticker.is_invoking("hide"));
    frames(60);
    EXPECT_EQ(ticker.fired, 1);
}

TEST_F(TimeTest, InvokeRepeatingAndCancelByName) {
    int other = 0;
    ticker.invoke_repeating("spawn", 1.0f, 0.5f, [&] { ++ticker.fired; });
    ticker.invoke("other", 2.0f, [&] { ++other; });
    frames(120);  // fires at 1.0, 1.5, 2.0
    EXPECT_EQ(ticker.fired, 3);
    // Cancelling goes by name and leaves "other" alone. Without it, "spawn" would also fire at
    // 2.5, 3.0, 3.5 and 4.0 and reach 7.
    ticker.cancel_invoke("spawn");
    frames(120);
    EXPECT_EQ(ticker.fired, 3);
    EXPECT_EQ(other, 1);
}

// Names are matched by their text, whatever buffer they come from, and however many there are.
TEST_F(TimeTest, TimedCallsAreFoundByNameAmongManyNames) {
    int fired = 0;
    // The names differ only in their final digits, so a match on the beginning of the text would
    // mix them up.
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("a rather long timed call name, number " + std::to_string(i));
    for (const std::string& n : names)
        ticker.invoke(n, 0.5f, [&] { ++fired; });
    ticker.invoke("", 0.5f, [&] { ++fired; });
    // The copy holds the same text at another address, so comparing pointers would fail here.
    EXPECT_TRUE(ticker.is_invoking(std::string(names[299])));
    EXPECT_TRUE(ticker.is_invoking(""));
    EXPECT_FALSE(ticker.is_invoking("a rather long timed call name, number 300"));
    // Cancels the 150 even-numbered names; the 150 odd ones remain to fire. 31 frames are 0.517 s,
    // just past the delay.
    for (int i = 0; i < 300; i += 2)
        ticker.cancel_invoke(std::string(names[static_cast<size_t>(i)]));
    ticker.cancel_invoke("");
    EXPECT_FALSE(ticker.is_invoking(names[0]));
    EXPECT_TRUE(ticker.is_invoking(names[1]));
    frames(31);
    EXPECT_EQ(fired, 150);
    // A name used before is found again.
    ticker.invoke(names[0], 0.1f, [&] { ++fired; });
    EXPECT_TRUE(ticker.is_invoking(names[0]));
}

TEST_F(TimeTest, TimedCallsStopAtTimeScaleZeroAndRunOnInactiveObjects) {
    // The 60 frames at scale zero do not count towards the delay. After that, 15 frames make
    // exactly 0.25 s, and the call fires although its object is inactive.
    ticker.invoke("later", 0.25f, [&] { ++ticker.fired; });
    ticker.game_object().set_active(false);
    engine.time().set_time_scale(0.0f);
    frames(60);
    EXPECT_EQ(ticker.fired, 0);
    engine.time().set_time_scale(1.0f);
    frames(15);
    EXPECT_EQ(ticker.fired, 1);
}

TEST_F(TimeTest, CancelInvokeWithoutNameCancelsAllAndDestroyCancels) {
    int fired = 0;
    ticker.invoke("a", 0.1f, [&] { ++fired; });
    ticker.invoke("b", 0.1f, [&] { ++fired; });
    ticker.cancel_invoke();
    EXPECT_FALSE(ticker.is_invoking());
    // Scheduled after the general cancel, so there is still a call left for the object's
    // destruction to remove.
    ticker.invoke("c", 0.1f, [&] { ++fired; });
    destroy(ticker.game_object());
    frames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scene().timers().count(), 0);
}

}  // namespace
}  // namespace sp::test
