/*
 * Checks the value rules of sliders and scrollbars: clamping, rounding, stepping, and when
 * listeners are told. No canvas or layout is involved; the widgets sit on bare objects and are
 * driven by their setters. Most tests record the notified values in a list and compare it whole,
 * so a missing, extra or misordered notification fails them.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_fixture.h"

namespace sp::test {
namespace {

class SliderValue : public UiTest {
  protected:
    Slider& slider = scene().create("slider").add_component<Slider>();
    std::vector<float> changes;

    // Called after a test's setup where the setup itself changes the value, so that the list holds
    // just the changes under test.
    void listen() {
        slider.on_value_changed.add_listener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderValue, ClampsToTheBoundsAndRoundsWholeNumbersHalfToEven) {
    struct Case {
        bool whole;
        float in, out;
    };
    // Halves go to the even neighbour: 4.5 gives 4 and 5.5 gives 6. Out-of-range input is held to
    // the bounds with rounding on as well, so 12.4 ends at 10.
    const Case cases[] = {
        {false, 15.0f, 10.0f}, {false, -3.0f, 0.0f}, {false, 4.5f, 4.5f},  {true, 4.5f, 4.0f},
        {true, 5.5f, 6.0f},    {true, 4.6f, 5.0f},   {true, 12.4f, 10.0f}, {true, -0.4f, 0.0f},
    };
    slider.set_max_value(10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << (c.whole ? " whole" : ""));
        slider.set_whole_numbers(c.whole);
        slider.set_value(c.in);
        EXPECT_FLOAT_EQ(slider.value(), c.out);
    }
}

TEST_F(SliderValue, NotifiesOnlyWhenTheStoredValueChanges) {
    listen();
    slider.set_value(0.5f);
    slider.set_value(0.5f);
    slider.set_value(2.0f);  // clamps to 1
    slider.set_value(3.0f);  // still 1
    slider.set_value_without_notify(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // The silent setter has already stored 0.25, so this call finds no difference and tells
    // nobody.
    slider.set_value(0.25f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(SliderValue, ChangingBoundsOrRoundingReclampsAndNotifies) {
    slider.set_max_value(10.0f);
    slider.set_value(7.6f);
    listen();
    // Each setter applies its rule to the stored value at once: 7.6 rounds to 8, then the new
    // maximum pulls it down to 5.
    slider.set_whole_numbers(true);
    slider.set_max_value(5.0f);
    slider.set_min_value(-5.0f);  // 5 is still inside
    slider.set_min_value(6.0f);   // reversed bounds: the minimum wins
    EXPECT_EQ(changes, (std::vector<float>{8.0f, 5.0f, 6.0f}));
}

TEST_F(SliderValue, NormalizedValueMapsTheRange) {
    // The maximum is raised first, because a minimum of 10 would otherwise pass the starting
    // maximum of 1 and reverse the bounds.
    slider.set_max_value(20.0f);
    slider.set_min_value(10.0f);
    slider.set_value(15.0f);
    EXPECT_FLOAT_EQ(slider.normalized_value(), 0.5f);
    slider.set_normalized_value(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 12.5f);
    slider.set_normalized_value(3.0f);
    EXPECT_FLOAT_EQ(slider.value(), 20.0f);
    slider.set_min_value(20.0f);
    // The range is now zero wide, so the usual (value - min) / (max - min) would divide by zero; 0
    // is the agreed answer.
    EXPECT_FLOAT_EQ(slider.normalized_value(), 0.0f) << "equal bounds";
}

TEST_F(SliderValue, NonFiniteInputLogsAndChangesNothing) {
    slider.set_value(0.5f);
    listen();
    slider.set_value(NAN);
    slider.set_normalized_value(INFINITY);
    slider.set_max_value(NAN);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_FLOAT_EQ(slider.max_value(), 1.0f);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(logged("Slider 'slider': value"));
    EXPECT_TRUE(logged("Slider 'slider': normalized value"));
    EXPECT_TRUE(logged("Slider 'slider': max value"));
}

TEST_F(SliderValue, ListenerMaySetTheValueAgain) {
    slider.set_max_value(10.0f);
    slider.on_value_changed.add_listener([this](float v) {
        changes.push_back(v);
        // This sets the value from inside its own notification. The inner call reports 5 before
        // the outer one returns, and since 5 is not above 5 the recursion ends there.
        if (v > 5.0f) slider.set_value(5.0f);
    });
    slider.set_value(8.0f);
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    EXPECT_EQ(changes, (std::vector<float>{8.0f, 5.0f}));
}

TEST_F(SliderValue, ScrollbarSnapsToStepsAndClampsSize) {
    Scrollbar& bar = scene().create("bar").add_component<Scrollbar>();
    std::vector<float> seen;
    bar.on_value_changed.add_listener([&](float v) { seen.push_back(v); });
    bar.set_value(0.3f);
    // Five steps lie 1 / (5 - 1) = 0.25 apart. Changing the count snaps the stored value straight
    // away and notifies. Later, 0.6 * 4 = 2.4 and 0.55 * 4 = 2.2 both round to step 2, which is
    // 0.5.
    bar.set_number_of_steps(5);  // 0, .25, .5, .75, 1: 0.3 snaps to .25
    bar.set_value(0.6f);
    bar.set_value(0.55f);  // also .5: no change
    bar.set_value(7.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.3f, 0.25f, 0.5f, 1.0f}));
    bar.set_size(1.5f);
    EXPECT_FLOAT_EQ(bar.size(), 1.0f);
    bar.set_number_of_steps(-2);
    EXPECT_EQ(bar.number_of_steps(), 0);
    EXPECT_TRUE(logged("number of steps -2"));
}

}  // namespace
}  // namespace sp::test
