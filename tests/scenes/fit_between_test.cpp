// The gun row between the stick and the jump button follows its neighbours and the screen
// while the match runs, not only where it was built.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ui_fixture.h"
#include "scenes/hud/fit_between.h"

namespace sp::test {
namespace {

// Places a gun row between a stick and a jump button, on a canvas whose scale follows the screen
// height, and checks that FitBetween keeps the row clear of both. The fixture builds the elements,
// then places the neighbours and runs one frame so that the row is fitted before the test starts.
// The test applies a list of changes, runs a frame after each and measures the row again. Changes
// stay in force for the cases after them, so the order of the list matters.
class GunRowFit : public UiTest {
  protected:
    GunRowFit() {
        scaler.match_width_or_height = 1.0f;  // a narrower screen is a narrower canvas
        // The neighbours mirror each other, which centres the gap on the canvas: the stick ends at
        // 100 + 80 = 180 from the left edge, the jump button begins at 105 + 75 = 180 from the
        // right.
        stick.set_fixed({0.0f, 0.0f}, {160, 160}, {100, 100});
        jump.set_fixed({1.0f, 0.0f}, {150, 150}, {-105, 105});
        fit.left = stick;
        fit.right = jump;
        frames(1);
    }
    // Members are initialised in this order and each uses ones above it, so they can't be
    // reordered freely.
    Canvas& canvas = make_canvas("Canvas");
    CanvasScaler& scaler = canvas.game_object().add_component<CanvasScaler>();
    RectTransform& stick = element("Stick", canvas.game_object(), {}, {});
    RectTransform& jump = element("Jump", canvas.game_object(), {}, {});
    RectTransform& bar = element("Bar", canvas.game_object(), {0, -250}, {800, 100});
    RectTransform& row = element("Row", bar.game_object(), {0, 0}, {300, 90});
    FitBetween& fit = row.game_object().add_component<FitBetween>();
};

TEST_F(GunRowFit, StaysClearOfBothNeighboursAsTheyAndTheScreenChange) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // The two flags are independent: with the stick at x = 180 the row moves aside at full
        // size, at x = 300 it has to shrink as well.
        bool full_size, at_home;
    };
    Transform& jumps = jump.transform();
    const Case cases[] = {
        {"as built", [] {}, true, true},
        {"a narrower screen", [&] { engine.application().set_screen_size(560, 600); }, false, true},
        {"the screen wide again", [&] { engine.application().set_screen_size(800, 600); }, true,
         true},
        {"the stick floats towards the middle", [&] { stick.anchored_position.x = 180; }, true,
         false},
        {"the stick further still", [&] { stick.anchored_position.x = 300; }, false, false},
        {"the stick home", [&] { stick.anchored_position.x = 100; }, true, true},
        {"the jump button slid in by a tween",
         [&] {
             // Moves the transform and leaves anchored_position alone, so the fit has to notice
             // both ways of moving a neighbour.
             jumps.set_local_position({-200, 0, 0});
         },
         false, false},
        {"and grown",
         [&] {
             jumps.set_local_scale({1.3f, 1.3f, 1});
         },
         false, false},
        {"and back",
         [&] {
             jumps.set_local_position({0, 0, 0});
             jumps.set_local_scale({1, 1, 1});
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        frames(1);
        const UiRect r = row.scaled_rect();
        EXPECT_GE(r.min.x, stick.scaled_rect().max().x + fit.margin - 0.01f);
        EXPECT_LE(r.max().x, jump.scaled_rect().min.x - fit.margin + 0.01f);
        // Compared exactly: a row that has room must return to a scale of 1, not to something
        // close to it.
        EXPECT_EQ(row.transform().local_scale().x == 1.0f, c.full_size)
            << row.transform().local_scale().x;
        EXPECT_EQ(std::abs(r.center().x - canvas.size().x / 2) < 0.01f, c.at_home) << r.center().x;
    }
}

}  // namespace
}  // namespace sp::test
