// What the menu's screens leave in sight on the screen shapes a window or a phone gives them:
// the gun shop's tutorial hints beside the gun rather than over it and its equip marks inside
// their slots, its top bar only where the menu's header is gone, and the map cards between the
// arrows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene3d/camera.h"
#include "frontend/gun_shop_fixture.h"
#include "kit/carousel/carousel.h"

namespace sp::test {
namespace {

// Opens the gun shop and the map selection at several screen sizes and compares the rectangles of
// what is on show. Each pass over a size sets the preferences and the size first and opens the
// scene after them, so the layout is made for that size. expect_hints_clear does the shop's
// measuring with rect_of, overlap and on_screen, while the map test compares card edges with the
// arrows through a whole slide. The last test takes two ways into the shop and checks its top bar
// against the menu's header.
const glm::ivec2 kScreens[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {800, 600}};

// The comparisons are strict, so rectangles that merely touch do not overlap: with one ending at x
// = 10 and the other starting there, 10 < 10 is false.
bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string screen_name(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

class MenuLayout : public GunShopTest {
  protected:
    static UiRect rect_of(const GameObject& go) {
        return go.get_component<RectTransform>()->world_rect();
    }
    // Where the drawing camera shows `object`, in screen pixels.
    glm::vec2 on_screen(const GameObject& object) {
        // Takes the first enabled camera on an active object, in scene order. Without one the test
        // fails and the origin is returned, so the caller can go on.
        for (const auto& go : scene().objects())
            if (go->active_in_hierarchy())
                if (const auto* camera = go->get_component<Camera>(); camera && camera->enabled())
                    return glm::vec2(camera->world_to_screen_point(object.transform().position()));
        ADD_FAILURE() << "no camera draws";
        return glm::vec2(0.0f);
    }
    // The shown hints keep clear of the gun on its turntable and of what tells the gun apart.
    void expect_hints_clear(const std::string& step) {
        SCOPED_TRACE(step);
        const GunSelection& s = shop();
        // For the price the parent of the text is taken, so the hint must clear the whole price
        // box and not just its digits.
        std::vector<const GameObject*> keep_clear = {
            &s.GunName->game_object(), &s.catagory_name->game_object(), &s.GunDesc->game_object(),
            &s.gunPriceText->game_object().transform().parent()->game_object(),
            s.equip_button.get()};
        for (const GunsCategory& category : s.GunCategories)
            keep_clear.push_back(category.CatagoryButton.get());
        const GameObject* table = scene().find("ShopTurntable");
        ASSERT_TRUE(table);
        int hints = 0;
        for (const Ref<GameObject>& hint : s.shoptutorial) {
            if (!shown(hint)) continue;
            ++hints;
            const UiRect box = rect_of(*hint);
            for (const GameObject* other : keep_clear)
                EXPECT_FALSE(overlap(box, rect_of(*other)))
                    << hint->name() << " over " << other->name();
            // The models are about a quarter of the screen's height across.
            const float reach = static_cast<float>(engine.application().screen_height()) * 0.15f;
            // The gun is tested as a point, so the hint's box is grown instead. At 720 pixels of
            // height reach is 108; the corner moves out by 108 and the size gains 216, which puts
            // 108 on each side.
            const UiRect grown{box.min - reach, box.size + 2.0f * reach};
            EXPECT_FALSE(grown.contains(on_screen(*table))) << hint->name() << " over the gun";
        }
        // Without this count a step that shows no hint would pass, since the loop would have
        // compared nothing.
        EXPECT_EQ(hints, 1);
    }
};

TEST_F(MenuLayout, TheShopTutorialsHintsAndMarksLeaveTheGunItsNameAndTheListInSight) {
    for (glm::ivec2 size : kScreens) {
        SCOPED_TRACE(screen_name(size));
        // The size before has run through the tutorial; clearing the preferences makes the shop
        // greet the player again.
        engine.prefs().delete_all();
        engine.application().set_screen_size(size.x, size.y);
        open_shop();
        expect_hints_clear("greeting");
        ASSERT_TRUE(tap_shop("TutorialHint1/Go"));
        for (int c = 0; c < GunSelection::kCategories; ++c) {
            ASSERT_TRUE(tap_tab(c));
            expect_hints_clear("choose " + std::to_string(c));
            ASSERT_TRUE(tap_shop("EquipButton"));
            // The last equip is left out because expect_hints_clear demands exactly one hint on
            // show.
            if (c + 1 < GunSelection::kCategories) {
                expect_hints_clear("equipped " + std::to_string(c));
            }
        }
        // Every slot now wears its equip mark, inside the slot and off the gun list above.
        const UiRect list = rect_of(*widget(shop_path("GunList")));
        for (int c = 0; c < GunSelection::kCategories; ++c) {
            SCOPED_TRACE(c);
            const GameObject& mark = shop().pngsloadout[static_cast<size_t>(c)]->game_object();
            ASSERT_TRUE(shown(&mark));
            const UiRect r = rect_of(mark);
            const UiRect slot = rect_of(*shop().GunCategories[static_cast<size_t>(c)].LoadSlot);
            // Both rectangles are upright, so having two opposite corners inside the slot puts the
            // whole mark inside.
            EXPECT_TRUE(slot.contains(r.min) && slot.contains(r.max()));
            EXPECT_FALSE(overlap(r, list));
        }
    }
}

TEST_F(MenuLayout, MapCardsShowOnlyWhollyBetweenTheArrows) {
    for (glm::ivec2 size : kScreens) {
        SCOPED_TRACE(screen_name(size));
        engine.prefs().delete_all();
        // Before the first match the arrows keep to map 1, and the walk to map 5 below could not
        // happen.
        engine.prefs().set_int("Firsttimemode0", 3);
        engine.application().set_screen_size(size.x, size.y);
        open_menu();
        ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
        ASSERT_TRUE(tap("ModeSelection/NextButton"));
        const float left = rect_of(*widget("MapSelection/MapPrevious")).max().x;
        const float right = rect_of(*widget("MapSelection/MapNext")).min.x;
        const Carousel& carousel = *menu().MapSelection->get_component<Carousel>();
        auto check = [&](const std::string& when) {
            SCOPED_TRACE(when);
            for (int map = 1; map <= 5; ++map) {
                const std::string card =
                    "MapSelection/Maps/Slot " + std::to_string(map) + "/Map " + std::to_string(map);
                const UiRect r = rect_of(*widget(card));
                // A card cut by an arrow counts as outside and has to be hidden. The check ties
                // visibility to position, so it holds in the middle of a slide as well as at rest.
                const bool between = r.min.x >= left && r.max().x <= right;
                EXPECT_EQ(shown(widget(card)), between) << "map " << map;
                // The chosen map and its neighbours always have room.
                if (!carousel.is_moving() && std::abs(map - LevelSelection::currentMap) <= 1) {
                    EXPECT_TRUE(between) << "map " << map;
                }
            }
        };
        check("first map");
        // Four steps lead from map 1 to map 5, so step 0 is reported as heading for map 2.
        for (int step = 0; step < 4; ++step) {
            ASSERT_TRUE(tap("MapSelection/MapNext"));
            for (int frame = 0; frame < 20; ++frame) {
                // Checking before advancing catches the state right after the tap's own frame,
                // when the slide has just begun.
                check("towards map " + std::to_string(step + 2) + ", frame " +
                      std::to_string(frame));
                frames(1);
            }
        }
        EXPECT_EQ(LevelSelection::currentMap, 5);
        // Map 4 is next to the chosen map 5, so its card is between the arrows and can take the
        // tap.
        ASSERT_TRUE(tap("MapSelection/Maps/Slot 4/Map 4")) << "a card in sight takes a tap";
        EXPECT_EQ(LevelSelection::currentMap, 4);
    }
}

TEST_F(MenuLayout, TheShopsOwnTopBarShowsOnlyWhereTheMenusHeaderIsGone) {
    skip_tutorial();
    engine.prefs().set_int("Firsttimemode0", 3);
    // Four wins unlock team deathmatch; without them the tap on its button below would not react.
    engine.prefs().set_int("unlockmode", 4);
    open_shop();
    ASSERT_TRUE(shown(menu().header)) << "the store button leaves the header on";
    EXPECT_FALSE(shown(widget(shop_path("TopBar"))));

    // Three steps back lead from the shop to the mode selection, from where the second way in
    // starts.
    ASSERT_TRUE(tap("BackButton"));
    ASSERT_TRUE(tap("BackButton"));
    ASSERT_TRUE(tap("BackButton"));
    ASSERT_EQ(menu().CurrentPanelState, panelState::ModeSelection);
    for (const char* step :
         {"ModeSelection/TdmMode", "ModeSelection/NextButton", "MapSelection/NextButton"})
        ASSERT_TRUE(tap(step)) << step;
    ASSERT_EQ(menu().CurrentPanelState, panelState::GunSelection);
    ASSERT_FALSE(shown(menu().header)) << "team deathmatch opens the shop without it";
    EXPECT_TRUE(shown(widget(shop_path("TopBar"))));
}

}  // namespace
}  // namespace sp::test
