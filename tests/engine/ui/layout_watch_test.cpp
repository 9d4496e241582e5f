/*
 * Checks that a layout watch reports a change exactly once when something its watched rectangles
 * are worked out from has changed. The fixture builds a small tree and hands the same two elements
 * to the watch on each look. Each change is followed by two looks: the first must match the
 * expectation, the second must find nothing new. The watch keeps what it saw last, so the order of
 * looks and changes matters throughout.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/layout_watch.h"
#include "engine/ui/ui_fixture.h"

namespace sp::test {
namespace {

// A canvas with a scaler; a panel holding the watched row; a neighbour in a panel of its own;
// a bystander nothing watched reads.
class LayoutWatching : public UiTest {
  protected:
    // Members initialise in declaration order, and each element needs its parent to exist already,
    // so canvas comes before panel, and panel before row.
    Canvas& canvas = make_canvas("Canvas");
    CanvasScaler& scaler = canvas.game_object().add_component<CanvasScaler>();
    RectTransform& panel = element("Panel", canvas.game_object(), {0, -200}, {700, 150});
    RectTransform& row = element("Row", panel.game_object(), {0, 0}, {300, 80});
    RectTransform& side = element("Side", canvas.game_object(), {-300, -200}, {120, 120});
    RectTransform& stick = element("Stick", side.game_object(), {0, 0}, {100, 100});
    RectTransform& bystander = element("Bystander", canvas.game_object(), {300, 200}, {50, 50});
    LayoutWatch watch;

    bool look() { return watch.changed({&row, &stick}); }
};

TEST_F(LayoutWatching, SeesWhatTheWatchedRectanglesAreWorkedOutFrom) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool seen;
    };
    // The cases share one tree and their changes add up. The last two rely on the neighbour having
    // been hung under the bystander just before them, so they cannot be reordered.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the screen size", [&] { engine.application().set_screen_size(1024, 768); }, true},
        {"the scaler's reference",
         [&] {
             scaler.reference_resolution = {1280, 720};
         },
         true},
        {"a parent's anchored place", [&] { panel.anchored_position.x += 5.0f; }, true},
        {"the element's own size", [&] { row.size_delta.x = 250.0f; }, true},
        {"a neighbour's parent's anchors",
         [&] {
             side.anchor_min = {0.0f, 0.0f};
         },
         true},
        {"a tween scaling a parent",
         [&] {
             panel.transform().set_local_scale({0.9f, 0.9f, 1});
         },
         true},
        {"a tween sliding the neighbour",
         [&] {
             stick.transform().set_local_position({3, 0, 0});
         },
         true},
        {"an element not read",
         [&] {
             bystander.anchored_position = {1, 2};
         },
         false},
        {"a move in the world far below",
         [&] {
             scene().create("Child", &row.game_object()).transform().set_local_position({9, 9, 9});
         },
         false},
        {"the neighbour hung under the bystander",
         [&] { stick.transform().set_parent(&bystander.transform(), false); }, true},
        {"the bystander, now above the neighbour",
         [&] {
             // The same element was ignored earlier in the table; it counts now because it has
             // become a parent of a watched one.
             bystander.pivot = {0, 0};
         },
         true},
        {"the old parent, no longer above it",
         [&] {
             side.pivot = {1, 1};
         },
         false},
    };
    EXPECT_TRUE(look()) << "the first look";
    EXPECT_FALSE(look());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(look(), c.seen);
        EXPECT_FALSE(look()) << "seen once only";
    }
}

TEST_F(LayoutWatching, OtherOrMissingElementsCountAsAChange) {
    EXPECT_TRUE(look());
    EXPECT_TRUE(watch.changed({&row, nullptr}));
    EXPECT_FALSE(watch.changed({&row, nullptr}));
    EXPECT_TRUE(watch.changed({&row, &bystander}));
    scene().destroy_immediate(panel.game_object());  // the row goes with its panel
    // The row died with the panel, so its old reference must not be used again; a null stands in
    // its slot.
    EXPECT_TRUE(watch.changed({nullptr, &bystander}));
    EXPECT_FALSE(watch.changed({nullptr, &bystander}));
}

}  // namespace
}  // namespace sp::test
