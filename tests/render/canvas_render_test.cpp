// Canvas drawing: fills cut images where their method says, turned elements turn about their
// pivot, moved and scaled ones take their children along, widgets that take no touch fade,
// texts wrap inside their rectangles.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/mathf.h"
#include "render/gl_fixture.h"

namespace sp::test {
namespace {

// With a constant pixel size, one canvas unit is one screen pixel. The square therefore covers 50
// to 150 on both axes, and y grows upwards, which is what the pixel positions in the tests rely
// on.
class CanvasRenderTest : public GlTest {
  protected:
    GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = &scene().create("Canvas");
        canvas->add_component<Canvas>();
        canvas->add_component<CanvasScaler>().ui_scale_mode = CanvasScaleMode::ConstantPixelSize;
        // Makes the canvas fill the screen, so that an anchor of 0.5, 0.5 lands at pixel 100, 100.
        canvas->add_component<RectTransform>().stretch_to_parent();
    }

    // A white 100 x 100 image centred on the 200 x 200 screen.
    Image& square(const std::string& sprite = {}) {
        GameObject& go = scene().create("Square", canvas);
        go.add_component<RectTransform>().set_fixed({0.5f, 0.5f}, {100, 100});
        Image& image = go.add_component<Image>();
        image.sprite = sprite;
        return image;
    }

    // Looks at the red channel alone, which is enough to tell the white image from the background.
    // A bright red pixel would pass as well, so the red child is checked with reddish instead.
    bool white(int x, int y) { return view.pixel(x, y).x > 200; }
};

TEST_F(CanvasRenderTest, FillsShowOnlyTheirShare) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(200, 200));
    Image& image = square();
    image.type = ImageType::Filled;
    // Each case names one pixel inside the filled share and one outside it. Half from the left
    // covers x from 50 to 100, so 60 is lit and 140 is not. A third from the bottom ends near y =
    // 83, between 60 and 120. A clockwise quarter from the top is the upper right part, and three
    // quarters leave only the upper left empty.
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        glm::ivec2 shown;
        glm::ivec2 hidden;
    } cases[] = {
        {"half from the left", FillMethod::Horizontal, 0, 0.5f, {60, 100}, {140, 100}},
        {"half from the right", FillMethod::Horizontal, 1, 0.5f, {140, 100}, {60, 100}},
        {"a third from the bottom", FillMethod::Vertical, 0, 0.33f, {100, 60}, {100, 120}},
        {"a clockwise quarter from the top",
         FillMethod::Radial360,
         2,
         0.25f,
         {130, 130},
         {70, 130}},
        {"three quarters from the top", FillMethod::Radial360, 2, 0.75f, {70, 70}, {70, 130}},
    };
    for (const Case& c : cases) {
        // The same image serves every case, so all three settings are written each time and
        // nothing carries over.
        image.fill_method = c.method;
        image.fill_origin = c.origin;
        image.set_fill_amount(c.amount);
        view.draw(engine);
        EXPECT_TRUE(white(c.shown.x, c.shown.y)) << c.name;
        EXPECT_FALSE(white(c.hidden.x, c.hidden.y)) << c.name;
    }
}

TEST_F(CanvasRenderTest, ATurnedArrowPointsWhereItsRotationSays) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(200, 200));
    Image& arrow = square("damage_arrow");
    view.draw(engine);
    EXPECT_TRUE(white(100, 140)) << "the tip, up";
    EXPECT_FALSE(white(100, 60));
    // Half a turn about the centre at 100, 100 takes the tip from y = 140 to y = 60, so the same
    // two pixels simply swap their results.
    arrow.transform().set_local_rotation(euler_to_quat({0, 0, 180}));
    view.draw(engine);
    EXPECT_TRUE(white(100, 60)) << "the tip, down";
    EXPECT_FALSE(white(100, 140));
}

TEST_F(CanvasRenderTest, AMovedOrScaledElementTakesItsChildrenAlong) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(200, 200));
    Image& box = square();
    GameObject& child = scene().create("Child", &box.game_object());
    // Anchored to the square's upper right corner and moved in by 10, the child is centred at 140,
    // 140 and covers 130 to 150.
    child.add_component<RectTransform>().set_fixed({1.0f, 1.0f}, {20, 20}, {-10, -10});
    child.add_component<Image>().color = {1, 0, 0, 1};
    // The expected pixels follow from the square's centre at 100, 100. A shift of -40 moves the
    // square to 10 to 110 and the child's centre to 100, 100. At half size the square covers 75 to
    // 125, and the child's centre goes from 40 away to 20 away, which is 120, 120.
    struct Case {
        const char* what;
        glm::vec3 shift, scale;
        glm::ivec2 white_at, red_at, empty_at;
    } cases[] = {
        {"as laid out", {0, 0, 0}, {1, 1, 1}, {60, 60}, {140, 140}, {30, 30}},
        {"shifted left and down", {-40, -40, 0}, {1, 1, 1}, {30, 30}, {100, 100}, {140, 140}},
        {"half size about the centre", {0, 0, 0}, {0.5f, 0.5f, 1}, {80, 80}, {120, 120}, {60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.transform().set_local_position(c.shift);
        box.transform().set_local_scale(c.scale);
        view.draw(engine);
        EXPECT_TRUE(white(c.white_at.x, c.white_at.y));
        EXPECT_TRUE(reddish(view.pixel(c.red_at)));
        // The pixel at 5, 5 lies outside the square in all three cases, so it gives the
        // background's value without fixing a colour here.
        EXPECT_EQ(view.pixel(c.empty_at).x, view.pixel(5, 5).x) << "background";
    }
    box.transform().set_local_position({0, 0, 0});
    // With no width or height left, even the centre pixel, which the square covers at full size,
    // must show the background.
    box.transform().set_local_scale({0, 0, 1});
    view.draw(engine);
    EXPECT_FALSE(white(100, 100)) << "shrunk to nothing, nothing shows";
}

// The three states are compared with each other and not with fixed numbers: pressed has to be
// darker than normal, and disabled darker still.
TEST_F(CanvasRenderTest, AButtonThatTakesNoTouchFades) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(200, 200));
    Image& image = square();
    auto& button = image.game_object().add_component<Button>();
    view.draw(engine);
    const int normal = view.pixel(100, 100).x;
    button.pressed = true;
    view.draw(engine);
    const int pressed = view.pixel(100, 100).x;
    // Cleared first, so that the last reading shows the effect of interactable alone.
    button.pressed = false;
    button.interactable = false;
    view.draw(engine);
    const int disabled = view.pixel(100, 100).x;
    EXPECT_GT(normal, pressed);
    EXPECT_GT(pressed, disabled);
}

// The rectangle is 120 wide and centred at 100, so it spans x from 40 to 160. The limits of 38 and
// 162 allow 2 pixels of slack on each side.
TEST_F(CanvasRenderTest, TextWrapsInsideItsRectangle) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(200, 200));
    GameObject& go = scene().create("Words", canvas);
    go.add_component<RectTransform>().set_fixed({0.5f, 0.5f}, {120, 100});
    Text& text = go.add_component<Text>("many words that cannot fit on one short line");
    text.font_size = 16;
    text.alignment = TextAnchor::MiddleCenter;
    view.draw(engine);
    int lit_rows = 0;
    int outside = 0;
    for (int y = 0; y < 200; ++y) {
        bool row = false;
        for (int x = 0; x < 200; ++x) {
            // Dim pixels, such as the soft edges of letters, count as unlit.
            if (view.pixel(x, y).x < 100) continue;
            row = true;
            if (x < 38 || x > 162) ++outside;
        }
        lit_rows += row ? 1 : 0;
    }
    // Rows are counted once however many pixels they light. A single line at font size 16 could
    // not fill more than 40 of them, so the text must have wrapped.
    EXPECT_GT(lit_rows, 40) << "several lines";
    EXPECT_EQ(outside, 0) << "nothing beyond the rectangle's sides";
}

}  // namespace
}  // namespace sp::test
