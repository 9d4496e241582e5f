/*
 * Checks which widget a touch reaches when elements overlap, and that a tap then acts on it.
 * Picking follows the drawing order: canvases by sort order, then siblings and children within
 * each canvas, with the topmost element that takes touches deciding the result. That element hands
 * the touch to itself or to a widget above it in the tree, and if no usable widget is found the
 * pick is null instead of falling through to what lies beneath.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_pick.h"

namespace sp::test {
namespace {

class UiPick : public UiTest {
  protected:
    // A 200x100 button centred on `center` (canvas units from the bottom-left).
    Button& button(const std::string& name, GameObject& parent, glm::vec2 center = {400, 300}) {
        // box_at measures from the parent's middle, so the centre is in canvas units only if the
        // parent is itself centred on the canvas. Parents used in this way here sit at (400, 300).
        RectTransform& rt = box_at(name, parent, center, {200, 100});
        rt.game_object().add_component<Image>();
        return rt.game_object().add_component<Button>();
    }
    // The default point is the centre of the default button, so buttons made without a position
    // all compete for it.
    Selectable* pick(glm::vec2 p = {400, 300}) { return ui_pick(scene(), p); }
};

TEST_F(UiPick, HigherSortOrderCanvasIsOnTopAndTiesGoToTheLaterCanvas) {
    Canvas& back = make_canvas("back", 0);
    Canvas& front = make_canvas("front", 1);
    Button& under = button("under", back.game_object());
    Button& over = button("over", front.game_object());
    EXPECT_EQ(pick(), &over);
    // The field is written directly, and the next pick has to follow it.
    front.sort_order = -1;
    EXPECT_EQ(pick(), &under);
    front.sort_order = 0;
    EXPECT_EQ(pick(), &over) << "equal orders draw in creation order";
    front.set_enabled(false);
    EXPECT_EQ(pick(), &under) << "a disabled canvas is not drawn";
}

TEST_F(UiPick, WithinACanvasLaterSiblingsAndChildrenAreOnTop) {
    Canvas& canvas = make_canvas("canvas");
    Button& first = button("first", canvas.game_object());
    Button& second = button("second", canvas.game_object());
    EXPECT_EQ(pick(), &second);
    // Index 0 moves it behind its sibling, so it is now drawn first and lies underneath.
    second.transform().set_sibling_index(0);
    EXPECT_EQ(pick(), &first);
    Button& child = button("child", second.game_object(), {400, 300});
    // Under its new parent the child is drawn after first, which is itself the later sibling, so
    // it tops everything.
    child.transform().set_parent(&first.transform());
    EXPECT_EQ(pick(), &child);
}

TEST_F(UiPick, TouchOnAChildGoesToTheWidgetAboveIt) {
    Canvas& canvas = make_canvas("canvas");
    Button& b = button("b", canvas.game_object());
    RectTransform& icon = box_at("icon", b.game_object(), {400, 300}, {50, 50});
    icon.game_object().add_component<Image>();
    box_at("label", b.game_object(), {400, 300}, {300, 300}).game_object().add_component<Text>();
    EXPECT_EQ(pick(), &b);
    // The button spans x from 300 to 500 and the label 250 to 550, so x = 290 touches the label
    // alone.
    EXPECT_EQ(pick({290, 300}), nullptr) << "a text takes no touches, even outside the button";
}

TEST_F(UiPick, ImagesAndNonInteractableWidgetsBlockWhatIsUnder) {
    Canvas& canvas = make_canvas("canvas");
    Button& b = button("b", canvas.game_object());
    Button& cover = button("cover", canvas.game_object());
    cover.interactable = false;
    // The cover cannot be used, but it still stops the touch; the button beneath must not get it.
    EXPECT_EQ(pick(), nullptr);
    cover.game_object().set_active(false);
    EXPECT_EQ(pick(), &b);

    Image& panel = box_at("panel", canvas.game_object(), {400, 300}, {800, 600})
                       .game_object()
                       .add_component<Image>();
    EXPECT_EQ(pick(), nullptr) << "a panel over the button blocks it";
    // An image stops blocking in two separate ways: by giving up touches while still enabled,
    // here, or by being disabled, below.
    panel.raycast_target = false;
    EXPECT_EQ(pick(), &b);
    panel.raycast_target = true;
    panel.set_enabled(false);
    EXPECT_EQ(pick(), &b);
}

TEST_F(UiPick, MissesOutsideEveryWidgetAndFollowsTheScreenScale) {
    engine.application().set_screen_size(1600, 1200);
    Canvas& canvas = make_canvas("canvas");
    canvas.game_object().add_component<CanvasScaler>().reference_resolution = {800, 600};
    Button& b = button("b", canvas.game_object());
    // At scale 2 the button covers 600 to 1000 by 500 to 700 in screen pixels. Picking takes
    // screen pixels, so 599 and 1001 miss, while the corner (1000, 700) still counts.
    EXPECT_EQ(pick({800, 600}), &b);
    EXPECT_EQ(pick({1001, 600}), nullptr);
    EXPECT_EQ(pick({599, 600}), nullptr);
    EXPECT_EQ(pick({1000, 700}), &b);
}

TEST_F(UiPick, TapReachesEachKindOfWidget) {
    Canvas& canvas = make_canvas("canvas");
    Button& b = button("b", canvas.game_object(), {400, 500});
    int clicks = 0;
    b.on_click.add_listener([&] { ++clicks; });
    // The toggle and the slider are given no image here, and taps must reach them all the same.
    Toggle& t = box_at("t", canvas.game_object(), {400, 300}, {50, 50})
                    .game_object()
                    .add_component<Toggle>();
    Slider& s = box_at("s", canvas.game_object(), {200, 100}, {200, 20})
                    .game_object()
                    .add_component<Slider>();
    s.set_max_value(10.0f);

    EXPECT_TRUE(ui_tap(scene(), {400, 500}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui_tap(scene(), {400, 300}));
    EXPECT_TRUE(t.is_on());
    EXPECT_TRUE(ui_tap(scene(), {150, 100}));  // a quarter along 100..300
    EXPECT_FLOAT_EQ(s.value(), 2.5f);
    // Measured from the right end, the same touch is three quarters along, so the value becomes
    // 7.5 of 10.
    s.direction = SliderDirection::RightToLeft;
    ui_tap(scene(), {150, 100});
    EXPECT_FLOAT_EQ(s.value(), 7.5f);
    // No widget lies at this point, so the tap reports that nothing took it.
    EXPECT_FALSE(ui_tap(scene(), {700, 50}));
}

TEST_F(UiPick, DrawOrderListsActiveElementsOfEachCanvasInTurn) {
    Canvas& top = make_canvas("top", 5);
    Canvas& bottom = make_canvas("bottom", 0);
    RectTransform& a = box_at("a", top.game_object(), {1, 1}, {1, 1});
    RectTransform& hidden = box_at("hidden", bottom.game_object(), {1, 1}, {1, 1});
    RectTransform& b = box_at("b", bottom.game_object(), {1, 1}, {1, 1});
    // This element is active itself, but its parent is not, so it must be left out as well.
    box_at("under hidden", hidden.game_object(), {1, 1}, {1, 1});
    hidden.game_object().set_active(false);
    auto* top_rt = top.get_component<RectTransform>();
    auto* bottom_rt = bottom.get_component<RectTransform>();
    // The list runs from back to front: the canvas of order 0 precedes that of order 5 although it
    // was created later, and each canvas comes before its own children.
    EXPECT_EQ(ui_draw_order(scene()), (std::vector<RectTransform*>{bottom_rt, &b, top_rt, &a}));
}

}  // namespace
}  // namespace sp::test
