// The carousel widget and the panel animations of the interface animation service, with the
// menu's buttons and triggers that drive them.
#include "kit/carousel/carousel.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/engine_fixture.h"
#include "frontend/SimpleScroll.h"
#include "frontend/gui_animation_off.h"
#include "frontend/gui_animations_player.h"
#include "kit/uianim/ui_animation.h"

namespace sp::test {
namespace {

// `row` and `items` are empty until `build` is called, so a test has to call it before
// `content_x`.
class CarouselTest : public EngineTest {
  protected:
    Carousel* row = nullptr;
    std::vector<GameObject*> items;

    void build(int count) {
        GameObject& window = scene().create("window");
        GameObject& content = scene().create("content", &window);
        auto& rect = content.add_component<RectTransform>();
        // The row's home is deliberately not 0: a carousel that forgot to add its starting
        // position would miss every expected value by 10.
        rect.anchored_position = {10.0f, 0.0f};
        for (int i = 0; i < count; ++i)
            items.push_back(&scene().create("item", &content));
        row = &window.add_component<Carousel>();
        // The content and spacing are set before the first frame, so the carousel never runs
        // without them.
        row->content = Ref<RectTransform>(rect);
        row->item_spacing = 100.0f;
        frames(1);
    }
    // The content moves left as the index grows: item 2 lies at 10 - 2 * 100 = -190.
    float content_x() const { return row->content->anchored_position.x; }
};

TEST_F(CarouselTest, NextAndPreviousStepOneItemAndNeverWrap) {
    build(3);
    SimpleScroll& buttons = scene().create("buttons").add_component<SimpleScroll>();
    buttons.horizontalScrollCarrousel = Ref<Carousel>(*row);
    buttons.OnClickHorizontalPrev();
    // Half a second, enough for the slide to finish before the position is read.
    frames(30);
    EXPECT_EQ(row->current_index(), 0);
    // Four steps on three items: the second reaches index 2, and the other two must leave it
    // there.
    for (int i = 0; i < 4; ++i) {
        buttons.OnClickHorizontalNext();
        frames(30);
    }
    EXPECT_EQ(row->current_index(), 2);
    EXPECT_FLOAT_EQ(content_x(), 10.0f - 200.0f);
    buttons.OnClickHorizontalItem(*items[1]);
    frames(30);
    EXPECT_EQ(row->current_index(), 1);
    EXPECT_FLOAT_EQ(content_x(), 10.0f - 100.0f);
    buttons.OnClickVerticalNext();  // no vertical carousel wired: nothing happens
}

TEST_F(CarouselTest, AFlungDragDriftsSlowsAndSettlesOnAnItemInsideTheRow) {
    build(5);
    std::vector<int> settled;
    // The row may report items it passes on the way; only the last report has to match where it
    // stops.
    row->on_item_changed.add_listener([&](int i) { settled.push_back(i); });
    row->begin_drag();
    row->drag(60.0f);
    EXPECT_FLOAT_EQ(content_x(), 10.0f - 60.0f);  // follows the finger
    // Released 60 past the first item and still moving onwards, so it may not fall back to item 0.
    row->end_drag(400.0f);
    frames(120);
    EXPECT_FALSE(row->is_moving());
    EXPECT_GE(row->current_index(), 1);
    // The row must rest exactly on an item, not wherever the drift ran out.
    EXPECT_FLOAT_EQ(row->offset(), row->current_index() * 100.0f);
    ASSERT_FALSE(settled.empty());
    EXPECT_EQ(settled.back(), row->current_index());

    // A drag may pull the row far outside its ends; the release has to bring it back to the first
    // item even with a fling that leads further away.
    row->drag(-10000.0f);  // far past the first item
    row->end_drag(-5000.0f);
    frames(120);
    EXPECT_EQ(row->current_index(), 0);
    EXPECT_FLOAT_EQ(content_x(), 10.0f);
}

TEST_F(CarouselTest, PanelAnimationsSlideInOnShowAndOutOnHide) {
    GameObject& panel = scene().create("panel");
    auto& rect = panel.add_component<RectTransform>();
    rect.anchored_position = {0.0f, 50.0f};
    auto& anim = panel.add_component<uianim::UiAnimation>();
    // "In" runs from home plus the offset to home, and "out" from home to home plus its offset.
    // Here the panel rises from y -350 to 50 and leaves towards x 400.
    anim.add({.name = "in",
              .direction = uianim::Direction::In,
              .duration = 0.5f,
              .tracks = {{.element = Ref<RectTransform>(rect), .offset = {0.0f, -400.0f}}}});
    anim.add({.name = "out",
              .direction = uianim::Direction::Out,
              .duration = 0.25f,
              .tracks = {{.element = Ref<RectTransform>(rect), .offset = {400.0f, 0.0f}}}});
    EXPECT_FLOAT_EQ(anim.length("in"), 0.5f);
    // A name that was never added starts nothing and returns false.
    EXPECT_FALSE(anim.play("bounce"));

    // Hidden while the triggers are added, so that showing the panel afterwards is the event that
    // starts "in", with both in place.
    panel.set_active(false);
    panel.add_component<gui_animations_player>();
    panel.add_component<gui_animation_off>();
    panel.set_active(true);
    EXPECT_EQ(anim.playing_name(), "in");
    EXPECT_FLOAT_EQ(rect.anchored_position.y, 50.0f - 400.0f);  // starts at its offset
    // 15 frames are half of the 0.5 s slide; the 20 further down take it to 35, past its end at
    // 30.
    frames(15);
    EXPECT_GT(rect.anchored_position.y, 50.0f - 400.0f);
    EXPECT_LT(rect.anchored_position.y, 50.0f);
    frames(20);
    EXPECT_FALSE(anim.is_playing());
    EXPECT_FLOAT_EQ(rect.anchored_position.y, 50.0f);

    // Hidden at once, there is no slide to see: the elements wait at home for the next showing.
    panel.set_active(false);
    EXPECT_FALSE(anim.is_playing());
    EXPECT_FLOAT_EQ(rect.anchored_position.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.anchored_position.y, 50.0f);
}

// Every test here starts with the panel shown and at rest at home, x 0 and y 50, with both
// triggers attached.
class PanelClose : public CarouselTest {
  protected:
    void SetUp() override {
        CarouselTest::SetUp();
        panel = &scene().create("panel");
        rect = &panel->add_component<RectTransform>();
        rect->anchored_position = {0.0f, 50.0f};
        anim = &panel->add_component<uianim::UiAnimation>();
        anim->add({.name = "in",
                   .direction = uianim::Direction::In,
                   .duration = 0.5f,
                   .tracks = {{.element = Ref<RectTransform>(*rect), .offset = {0.0f, -400.0f}}}});
        anim->add({.name = "out",
                   .direction = uianim::Direction::Out,
                   .duration = 0.25f,
                   .tracks = {{.element = Ref<RectTransform>(*rect), .offset = {400.0f, 0.0f}}}});
        panel->set_active(false);
        panel->add_component<gui_animations_player>();
        panel->add_component<gui_animation_off>();
        panel->set_active(true);
        frames(40);  // in, all the way
    }
    GameObject* panel = nullptr;
    RectTransform* rect = nullptr;
    uianim::UiAnimation* anim = nullptr;
};

TEST_F(PanelClose, APanelSlidesOutToTheEndAndOnlyThenHides) {
    ASSERT_FALSE(anim->is_playing());
    anim->close();
    EXPECT_TRUE(anim->closing());
    // The out slide lasts 15 frames, so after 8 it is about half way.
    frames(8);
    EXPECT_TRUE(panel->active_self()) << "still sliding out";
    EXPECT_GT(rect->anchored_position.x, 0.0f);
    EXPECT_LT(rect->anchored_position.x, 400.0f);
    // Starting the slide again here would end it at frame 23, and the panel would still be showing
    // at frame 18, where it is checked next.
    anim->close();  // a second tap changes nothing
    frames(10);
    EXPECT_FALSE(panel->active_self());
    EXPECT_FALSE(anim->closing());
    EXPECT_FALSE(anim->is_playing()) << "the hide's own trigger plays no second out";

    panel->set_active(true);
    EXPECT_EQ(anim->playing_name(), "in");
    // The slide ended at x 400; hiding must have put the panel back, as "in" moves only y and
    // would not correct x.
    EXPECT_FLOAT_EQ(rect->anchored_position.x, 0.0f) << "comes back in from home's side";
    frames(40);
    EXPECT_FLOAT_EQ(rect->anchored_position.y, 50.0f);
}

TEST_F(PanelClose, AHideHalfWayThroughTheOutLeavesNoSlideForTheNextShowing) {
    anim->close();
    // Five of the 15 frames, so the panel is away from home when it is hidden.
    frames(5);
    panel->set_active(false);
    EXPECT_FALSE(anim->closing());
    EXPECT_FALSE(anim->is_playing());
    // With this trigger on, showing the panel would play "in" and cover up whatever the
    // interrupted close left behind.
    panel->get_component<gui_animations_player>()->set_enabled(false);
    panel->set_active(true);
    // Longer than the 10 frames the old slide had left, so a close that was still pending would
    // have hidden the panel by now.
    frames(30);
    EXPECT_TRUE(panel->active_self()) << "the old close does not hide it again";
    EXPECT_FLOAT_EQ(rect->anchored_position.x, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchored_position.y, 50.0f);
}

TEST_F(PanelClose, APanelWithoutAnOutOrNotShowingClosesAtOnce) {
    GameObject& plain = scene().create("plain");
    auto& bare = plain.add_component<uianim::UiAnimation>();
    // With no "out" to play there is nothing to wait for, so the object is hidden within the call.
    bare.close();
    EXPECT_FALSE(plain.active_self());
    panel->set_active(false);
    panel->set_active(true);
    frames(40);
    GameObject& parent = scene().create("parent");
    panel->transform().set_parent(&parent.transform(), false);
    // The panel's own flag is still on, but it is hidden through its parent. `close` must switch
    // that flag off at once, or the panel would come back with the parent.
    parent.set_active(false);
    anim->close();
    EXPECT_FALSE(panel->active_self());
    EXPECT_FALSE(anim->closing());
}

}  // namespace
}  // namespace sp::test
