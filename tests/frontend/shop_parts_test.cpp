// The gun shop's small parts: the equipped slot's icon shows again during the first visit's
// tutorial, and the loadout-ready panel slides away before it goes.
#include "engine/ui/image.h"
#include "gun_shop_fixture.h"
#include "kit/uianim/ui_animation.h"

namespace sp::test {
namespace {

using ShopParts = GunShopTest;

TEST_F(ShopParts, EachEquipOfTheTutorialMakesItsSlotIconOpaqueAndOnlyThatOne) {
    open_shop();
    // Reads the opacity of the slot's icon, which is the Image on the first child of LoadSlot; w
    // is the alpha part of its colour.
    const auto alpha = [this](int c) {
        return child_component<Image>(shop().GunCategories[static_cast<size_t>(c)].LoadSlot.get(),
                                      0)
            ->color.w;
    };
    // Every icon must start out transparent, or the checks for opaque icons below would prove
    // nothing.
    for (int c = 0; c < GunSelection::kCategories; ++c)
        ASSERT_EQ(alpha(c), 0.0f) << c;
    for (int c = 0; c < GunSelection::kCategories; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(tap_tab(c));
        ASSERT_TRUE(tap_shop("EquipButton"));
        EXPECT_EQ(alpha(c), 1.0f);
        // The last category has no next slot to look at.
        if (c + 1 < GunSelection::kCategories) {
            EXPECT_EQ(alpha(c + 1), 0.0f);
        }
    }
}

TEST_F(ShopParts, TheLoadoutReadyPanelSlidesAwayAndThenCloses) {
    open_shop();
    // The panel comes up once a gun has been equipped in every category, so each tab is visited in
    // turn.
    for (int c = 0; c < GunSelection::kCategories; ++c) {
        ASSERT_TRUE(tap_tab(c));
        ASSERT_TRUE(tap_shop("EquipButton"));
    }
    frames(100);
    GameObject& panel = *shop().loadoutisreadypnl;
    ASSERT_TRUE(shown(&panel));
    frames(30);  // in, all the way
    const auto& box = *widget("LoadoutReadyPanel/Box")->get_component<RectTransform>();
    // Taken after the slide in has ended; a position read in mid-slide would not match the one
    // restored after closing.
    const glm::vec2 home = box.anchored_position;
    ASSERT_TRUE(tap("LoadoutReadyPanel/Box/OkButton"));
    EXPECT_TRUE(shown(&panel)) << "still sliding away";
    EXPECT_GT(box.anchored_position.y, home.y);
    frames(15);
    EXPECT_FALSE(shown(&panel));
    // The slide away moves the box itself, so its position has to be put back, or the next showing
    // would start from the wrong place.
    EXPECT_EQ(box.anchored_position, home) << "ready for its next showing";
}

}  // namespace
}  // namespace sp::test
