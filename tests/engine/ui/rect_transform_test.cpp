/*
 * Checks how anchors, pivot, size and position turn into rectangles, first in canvas units with
 * rect(), then in screen pixels with world_rect() and contains(). The screen is 800x600 unless a
 * test enlarges it to 1600x1200, which with an 800x600 reference gives a scale of 2. Expected
 * numbers are worked out by hand from the parent's rectangle, with y growing upwards from the
 * bottom-left corner.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

namespace sp::test {
namespace {

using RectLayout = UiTest;

// The size is the anchor span times the parent's size, plus size_delta. The pivot's point lies at
// the pivot's fraction of the anchor span, moved by anchored_position, and the minimum is that
// point less pivot times size. For "stretch with margins" the width is 800 - 20 = 780 and the
// pivot's point is x = 400, so the left edge is 400 - 390 = 10.
struct LayoutCase {
    const char* what;
    glm::vec2 anchor_min, anchor_max, pivot, size_delta, anchored_position;
    UiRect expected;
};

// Parent: the whole 800x600 canvas.
const LayoutCase kLayouts[] = {
    {"centred box",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     {{350, 275}, {100, 50}}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {{10, 20}, {100, 50}}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {{690, 540}, {100, 50}}},
    {"pivot at corner, anchored centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 100},
     {0, 0},
     {{400, 300}, {100, 100}}},
    {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {800, 600}}},
    {"stretch with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -40},
     {0, 0},
     {{10, 20}, {780, 560}}},
    {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {{0, 540}, {800, 60}}},
    {"partial stretch, pivot and offset",
     {0.25f, 0.25f},
     {0.75f, 0.75f},
     {0, 0},
     {10, 0},
     {5, 5},
     {{205, 155}, {410, 300}}},
};

TEST_F(RectLayout, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    Canvas& canvas = make_canvas("canvas");
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.what);
        GameObject& go = scene().create(c.what, &canvas.game_object());
        RectTransform& rt = go.add_component<RectTransform>();
        rt.anchor_min = c.anchor_min;
        rt.anchor_max = c.anchor_max;
        rt.pivot = c.pivot;
        rt.size_delta = c.size_delta;
        rt.anchored_position = c.anchored_position;
        UiRect r = rt.rect();
        EXPECT_FLOAT_EQ(r.min.x, c.expected.min.x);
        EXPECT_FLOAT_EQ(r.min.y, c.expected.min.y);
        EXPECT_FLOAT_EQ(r.size.x, c.expected.size.x);
        EXPECT_FLOAT_EQ(r.size.y, c.expected.size.y);
    }
}

TEST_F(RectLayout, ChildrenLayOutInTheNearestRectTransformAbove) {
    Canvas& canvas = make_canvas("canvas");
    RectTransform& panel = box_at("panel", canvas.game_object(), {200, 150}, {200, 100});
    // A plain object in between does not break the chain.
    GameObject& group = scene().create("group", &panel.game_object());
    GameObject& fill = scene().create("fill", &group);
    fill.add_component<RectTransform>().stretch_to_parent();
    RectTransform& corner = element("corner", group, {0, 0}, {10, 10});
    // With both anchors on the parent's top-right corner, the centred pivot sits on that corner.
    // The panel ends at (300, 200), so a 10x10 box starts at (295, 195).
    corner.anchor_min = corner.anchor_max = glm::vec2(1.0f);

    EXPECT_EQ(panel.rect(), (UiRect{{100, 100}, {200, 100}}));
    EXPECT_EQ(fill.get_component<RectTransform>()->rect(), panel.rect());
    EXPECT_EQ(corner.rect(), (UiRect{{295, 195}, {10, 10}}));

    panel.anchored_position += glm::vec2(50, 0);
    EXPECT_EQ(corner.rect(), (UiRect{{345, 195}, {10, 10}})) << "children follow their parent";
}

TEST_F(RectLayout, CanvasScaleMapsCanvasUnitsToScreenPixels) {
    engine.application().set_screen_size(1600, 1200);
    Canvas& canvas = make_canvas("canvas");
    CanvasScaler& scaler = canvas.game_object().add_component<CanvasScaler>();
    scaler.reference_resolution = {800, 600};
    RectTransform& box = box_at("box", canvas.game_object(), {400, 300}, {100, 50});

    EXPECT_EQ(canvas.game_object().get_component<RectTransform>()->rect(),
              (UiRect{{0, 0}, {800, 600}}))
        << "the root canvas covers the screen in canvas units";
    EXPECT_EQ(box.rect(), (UiRect{{350, 275}, {100, 50}}));
    // Layout units times the scale of 2: (350, 275) becomes (700, 550) and 100x50 becomes 200x100.
    // The points given to contains() below are in these screen pixels too.
    EXPECT_EQ(box.world_rect(), (UiRect{{700, 550}, {200, 100}}));

    EXPECT_TRUE(box.contains({700, 550}));
    EXPECT_TRUE(box.contains({900, 650})) << "edges are inside";
    EXPECT_FALSE(box.contains({699, 600}));
    EXPECT_FALSE(box.contains({800, 651}));
}

TEST_F(RectLayout, NestedCanvasUsesTheRootScaleAndItsParentsLayout) {
    engine.application().set_screen_size(1600, 1200);
    Canvas& root = make_canvas("root");
    root.game_object().add_component<CanvasScaler>().reference_resolution = {800, 600};
    RectTransform& panel = box_at("panel", root.game_object(), {200, 150}, {200, 100});
    // The canvas is added to an element that is already laid out, so the panel keeps its place in
    // the root: (100, 100) sized 200x100, doubled by the root's scale.
    Canvas& nested = panel.game_object().add_component<Canvas>();

    EXPECT_FALSE(nested.is_root());
    EXPECT_EQ(&nested.root_canvas(), &root);
    EXPECT_FLOAT_EQ(nested.scale_factor(), 2.0f);
    EXPECT_EQ(panel.world_rect(), (UiRect{{200, 200}, {400, 200}}));
}

TEST_F(RectLayout, WithoutACanvasTheScreenIsTheParentAtScaleOne) {
    GameObject& go = scene().create("loose");
    RectTransform& rt = go.add_component<RectTransform>();
    rt.stretch_to_parent();
    EXPECT_EQ(rt.rect(), (UiRect{{0, 0}, {800, 600}}));
    EXPECT_EQ(rt.world_rect(), rt.rect());
    EXPECT_EQ(rt.canvas(), nullptr);
}

TEST_F(RectLayout, NegativeOrNanSizesContainNothing) {
    Canvas& canvas = make_canvas("canvas");
    // A width of -10 around x = 400 puts the left edge at 405 and the right one at 395. The point
    // lies between the two, so a check that merely sorted the edges would wrongly accept it.
    RectTransform& box = box_at("box", canvas.game_object(), {400, 300}, {-10, 50});
    EXPECT_FALSE(box.contains({400, 300}));
    box.size_delta = {NAN, 50};
    EXPECT_FALSE(box.contains({400, 300}));
}

TEST_F(RectLayout, TheTransformShiftsAndScalesAnElementWithItsChildren) {
    Canvas& canvas = make_canvas("canvas");
    RectTransform& panel = box_at("panel", canvas.game_object(), {400, 300}, {200, 100});
    RectTransform& corner = element("corner", panel.game_object(), {90, 40}, {20, 20});

    // The local position is added on top of the anchored layout: the panel's minimum goes from
    // (300, 250) to (350, 230), and the corner's from (480, 330) to (530, 310).
    panel.transform().set_local_position({50, -20, 0});
    EXPECT_EQ(panel.rect(), (UiRect{{350, 230}, {200, 100}}));
    EXPECT_EQ(corner.rect(), (UiRect{{530, 310}, {20, 20}})) << "children follow the shift";

    // Undo the shift first, so that the scaled numbers below start from the panel centred at (400,
    // 300).
    panel.transform().set_local_position({0, 0, 0});
    panel.transform().set_local_scale({0.5f, 0.5f, 1});
    EXPECT_EQ(panel.rect(), (UiRect{{300, 250}, {200, 100}})) << "layout stays unscaled";
    EXPECT_EQ(panel.world_rect(), (UiRect{{350, 275}, {100, 50}})) << "about the centre pivot";
    // The corner's centre is (90, 40) from the panel's pivot. Halved, that is (45, 20), which puts
    // the centre at (445, 320) and a 10x10 box at (440, 315).
    EXPECT_EQ(corner.world_rect(), (UiRect{{440, 315}, {10, 10}}));
    corner.transform().set_local_scale({2, 2, 1});
    EXPECT_EQ(corner.world_rect(), (UiRect{{435, 310}, {20, 20}})) << "scales compose";

    // A negative scale swaps the edges, yet the world rectangle must still come out with a
    // positive size.
    panel.transform().set_local_scale({-0.5f, 0.5f, 1});
    EXPECT_EQ(panel.world_rect(), (UiRect{{350, 275}, {100, 50}})) << "mirrored, same place";

    panel.transform().set_local_scale({0, 0, 1});
    // At zero scale the rectangle shrinks to its centre. Edges count as inside, so this very point
    // would pass a plain bounds check and has to be refused.
    EXPECT_FALSE(panel.contains(panel.world_rect().center())) << "a shrunk panel takes no touch";
    EXPECT_FALSE(corner.contains(corner.world_rect().center()));
}

}  // namespace
}  // namespace sp::test
