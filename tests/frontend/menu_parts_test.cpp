// The small interface parts where the real scenes use them: screen fitting, the level
// scroller's steppers, the settings sliders' steppers, the map carousel, the screens' sliding
// titles and the menu soldier's reload.
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/limb_aim.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "frontend/menu_player_controller.h"
#include "kit/carousel/carousel.h"
#include "menu_fixture.h"

namespace sp::test {
namespace {

// Drives the small interface parts in the real menu and, for one test, in a match, and checks that
// they follow the state around them. Taps go through the fixture, which runs a frame after each,
// while some tests write LevelSelection's currentLevel or currentMap directly and then run frames,
// because the scroller and the carousel pick up the change as frames pass. Screen size and saved
// settings are set before the scene is loaded, since they are applied at its start. The helpers
// here open the level panel and read its rows and scrollbar.
class MenuParts : public MenuSceneTest {
  protected:
    void open_levels() {
        open_menu();
        for (const char* step : {"MainMenuPanel/Buttons/PlayButton", "ModeSelection/NextButton",
                                 "MapSelection/NextButton"})
            ASSERT_TRUE(tap(step)) << step;
        ASSERT_EQ(menu().CurrentPanelState, panelState::LevelSelection);
    }
    // A row that is not found reads as hidden, because shown accepts a null object.
    bool row_shown(int row) {
        return shown(
            widget("LevelSelectionPanel/Levels/Viewport/Content/Row " + std::to_string(row)));
    }
    // Rows first..first+3 on, the others off.
    void expect_rows_from(int first) {
        // Four of the six rows fit in view, so first runs from 1 to 3; from 3 the visible rows are
        // 3 to 6.
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(row_shown(r), r >= first && r < first + 4) << "row " << r;
    }
    // The bar runs from 0 at the top to 1 at the bottom. With three possible positions one step is
    // 0.5, so 0.5 goes with rows 2 to 5.
    Scrollbar& level_bar() {
        return *widget("LevelSelectionPanel/LevelScroll")->get_component<Scrollbar>();
    }
    // The result is dereferenced unchecked, so the path must name an existing button.
    Button& button(const std::string& path) { return *widget(path)->get_component<Button>(); }
};

// One screen size with the match value expected of each canvas; the first field is a label for
// failures. By width over height, 2400x1080 is 2.22 and expects 1.0, 1920x1080 is 1.78 and expects
// 0.8, 1600x1000 is 1.6 and expects 0.0, and 1440x1080 is 1.33, below the limit.
struct Fit {
    const char* screen;
    int width, height;
    float match;
};

// The canvases are built to fit the width; past 1.5 the shape of the screen decides.
constexpr Fit kFits[] = {{"2400x1080", 2400, 1080, 1.0f},
                         {"1920x1080", 1920, 1080, 0.8f},
                         {"1280x720", 1280, 720, 0.8f},
                         {"1600x1000", 1600, 1000, 0.0f},
                         {"1440x1080 keeps the built match", 1440, 1080, 0.0f},
                         {"1024x768 keeps the built match", 1024, 768, 0.0f}};

TEST_F(MenuParts, EveryCanvasOfTheMenuFitsTheScreenShapeHiddenOnesToo) {
    for (const Fit& fit : kFits) {
        SCOPED_TRACE(fit.screen);
        engine.application().set_screen_size(fit.width, fit.height);
        open_menu();
        // The argument takes in scalers on inactive objects too, which the fitting must also reach
        // because those panels are opened later.
        const auto scalers = scene().find_objects_of_type<CanvasScaler>(true);
        // Guards the loop below, which would pass without checking anything on an empty list.
        ASSERT_GE(scalers.size(), 2u);
        for (const CanvasScaler* s : scalers)
            EXPECT_FLOAT_EQ(s->match_width_or_height, fit.match) << s->name();
    }
}

// The buttons of the screens a first run goes through (the map carousel aside, whose cards
// show only between its arrows) lie on the screen whatever its shape.
TEST_F(MenuParts, EveryButtonOfTheFirstRunsScreensIsOnTheScreen) {
    const glm::ivec2 screens[] = {{1280, 720}, {1024, 768}, {960, 640}, {800, 600}, {2400, 1080}};
    for (const glm::ivec2 size : screens) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // Makes each size a first run. The daily panel opens on the first start of a day and the
        // fixture's date is fixed, so without this the later sizes would not show it.
        engine.prefs().delete_all();
        engine.application().set_screen_size(size.x, size.y);
        // Half a pixel of slack on each side absorbs rounding: at 1280x720 the view runs from -0.5
        // to 1280.5 across.
        const UiRect view{{-0.5f, -0.5f}, glm::vec2(size) + 1.0f};
        auto in_carousel = [](const GameObject& go) {
            // The walk goes up through the parents to the root, so a card is recognised however
            // deep it sits under the carousel's row.
            for (const Transform* t = go.transform().parent(); t; t = t->parent())
                if (t->game_object().name() == "Maps") return true;
            return false;
        };
        auto expect_on_screen = [&](const char* where) {
            int seen = 0;
            for (const Button* b : scene().find_objects_of_type<Button>()) {
                const GameObject& go = b->game_object();
                if (!go.active_in_hierarchy() || in_carousel(go)) continue;
                const UiRect r = go.get_component<RectTransform>()->world_rect();
                EXPECT_TRUE(view.contains(r.min) && view.contains(r.max()))
                    << where << ": " << go.name() << " is off the screen";
                ++seen;
            }
            // Demands at least four checked buttons, so a screen that failed to open does not pass
            // for lack of anything to measure.
            EXPECT_GT(seen, 3) << where;
        };
        open_menu(true);
        ASSERT_TRUE(daily_panel_shown());
        expect_on_screen("daily reward");
        ASSERT_TRUE(tap("DailyReward/DailyRewardPanel/Box/CloseDailyButton"));
        expect_on_screen("main menu");
        ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
        expect_on_screen("mode selection");
        ASSERT_TRUE(tap("ModeSelection/NextButton"));
        ASSERT_TRUE(tap("MapSelection/NextButton"));
        expect_on_screen("level selection");
    }
}

TEST_F(MenuParts, AMatchFitsItsHudAndItsLoadingDialogToo) {
    // The same shape as the first row of kFits, hence the 1.0 expected below.
    engine.application().set_screen_size(2400, 1080);
    ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0));
    const auto scalers = scene().find_objects_of_type<CanvasScaler>(true);
    ASSERT_GE(scalers.size(), 2u);
    for (const CanvasScaler* s : scalers)
        EXPECT_FLOAT_EQ(s->match_width_or_height, 1.0f) << s->name();
}

TEST_F(MenuParts, TheLevelSteppersScrollARowATapAndStopAtTheEnds) {
    open_levels();
    expect_rows_from(1);
    // These references stay good through the test because the scene is not loaded again after
    // open_levels.
    Button& up = button("LevelSelectionPanel/LevelScrollUp");
    Button& down = button("LevelSelectionPanel/LevelScrollDown");
    EXPECT_FALSE(up.interactable) << "at the top already";
    ASSERT_TRUE(tap("LevelSelectionPanel/LevelScrollDown"));
    EXPECT_FLOAT_EQ(level_bar().value(), 0.5f);
    expect_rows_from(2);
    ASSERT_TRUE(tap("LevelSelectionPanel/LevelScrollDown"));
    EXPECT_FLOAT_EQ(level_bar().value(), 1.0f);
    expect_rows_from(3);
    EXPECT_FALSE(down.interactable) << "nothing further down";
    EXPECT_TRUE(up.interactable);
    // A stepper at its end is not interactable, so the tap finds nothing that reacts and the bar
    // stays where it is.
    EXPECT_FALSE(tap("LevelSelectionPanel/LevelScrollDown"));
    EXPECT_FLOAT_EQ(level_bar().value(), 1.0f);
    ASSERT_TRUE(tap("LevelSelectionPanel/LevelScrollUp"));
    ASSERT_TRUE(tap("LevelSelectionPanel/LevelScrollUp"));
    EXPECT_FLOAT_EQ(level_bar().value(), 0.0f);
    expect_rows_from(1);
    EXPECT_FALSE(up.interactable);
    EXPECT_TRUE(down.interactable);
}

TEST_F(MenuParts, AChosenLevelOutOfViewIsScrolledIntoView) {
    open_levels();
    // The cases share one open menu, so each starts from the scroll position the last one left.
    // With ten levels to a row, index 55 is in row 6 and brings rows 3 to 6. Index 25 is in row 3,
    // already in view after 42, so nothing moves; 12 is in row 2 and pulls the list up by one.
    const struct {
        int level;
        int first_row;
        float bar;
    } cases[] = {{55, 3, 1.0f}, {5, 1, 0.0f}, {42, 3, 1.0f}, {25, 3, 1.0f}, {12, 2, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelSelection::currentLevel = c.level;
        // The scroller notices the new level during a frame, so the rows are still the old ones
        // until this has run.
        frames(1);
        expect_rows_from(c.first_row);
        EXPECT_FLOAT_EQ(level_bar().value(), c.bar);
        // The steppers follow, so the way back is always open.
        EXPECT_EQ(button("LevelSelectionPanel/LevelScrollUp").interactable, c.first_row > 1);
        EXPECT_EQ(button("LevelSelectionPanel/LevelScrollDown").interactable, c.first_row < 3);
    }
}

TEST_F(MenuParts, TheSettingsSteppersMoveEachSliderByATenthWithinItsRange) {
    const struct {
        const char* row;
        const char* key;
    } rows[] = {{"SOUND", "MuteSound"}, {"MUSIC", "music"}, {"SENSITIVITY", "senstivity"}};
    // Without this flag the first-run setup would store its own defaults over the three values
    // below.
    engine.prefs().set_int("FirstTime", 1);  // a returning player: his own settings
    // The values cover the middle and both ends. One plus and two minuses take 0.45 to 0.55 and
    // then 0.35, 0.95 to a capped 1.0 and then 0.8, and 0.05 to 0.15 and then a floor of 0.
    engine.prefs().set_float("MuteSound", 0.45f);
    engine.prefs().set_float("music", 0.95f);
    engine.prefs().set_float("senstivity", 0.05f);
    open_menu();
    menu().toggleSetting();
    frames(1);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const std::string at = std::string("SoundPanel/Box/") + r.row;
        const Slider& slider = *widget(at + "/Slider")->get_component<Slider>();
        const float saved = engine.prefs().get_float(r.key);
        EXPECT_FLOAT_EQ(slider.value(), saved) << "starts from the saved value";
        ASSERT_TRUE(tap(at + "/Plus"));
        // Read from the preferences and not from the slider, so this also shows that a step is
        // saved at once.
        EXPECT_NEAR(engine.prefs().get_float(r.key), std::min(saved + 0.1f, 1.0f), 1e-5f);
        ASSERT_TRUE(tap(at + "/Minus"));
        ASSERT_TRUE(tap(at + "/Minus"));
        EXPECT_NEAR(engine.prefs().get_float(r.key),
                    std::max(std::min(saved + 0.1f, 1.0f) - 0.2f, 0.0f), 1e-5f);
        // Twelve steps are more than the ten that span the range, so the last ones press at 0.
        // They must still react, unlike the level steppers, which switch off at their ends.
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(tap(at + "/Minus"));
        EXPECT_FLOAT_EQ(engine.prefs().get_float(r.key), 0.0f) << "never below the range";
        EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    }
}

TEST_F(MenuParts, TheMapCarouselCentresTheChosenMap) {
    open_menu();
    ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
    ASSERT_TRUE(tap("ModeSelection/NextButton"));
    const Carousel& carousel = *menu().MapSelection->get_component<Carousel>();
    const auto& row = *widget("MapSelection/Maps")->get_component<RectTransform>();
    // Read while map 1 is chosen, so it is the row's position with the first card in the middle.
    const float home = row.anchored_position.x;
    for (int map : {4, 2, 5, 1}) {
        SCOPED_TRACE(map);
        // No first match is stored, so the arrows would keep to map 1; writing the shared choice
        // lets the carousel be sent to the other maps. The order ends on 1, which leaves that card
        // in sight for the tap below.
        LevelSelection::currentMap = map;  // an arrow, a card or the saved choice
        frames(30);
        EXPECT_EQ(carousel.current_index(), map - 1);
        EXPECT_FALSE(carousel.is_moving());
        // Neighbouring cards are 230 units apart and the row moves left as the map number grows:
        // map 4 puts it at home - 690.
        EXPECT_FLOAT_EQ(row.anchored_position.x, home - 230.0f * static_cast<float>(map - 1));
    }
    // A tap on a card snaps it to the middle as well as choosing it.
    ASSERT_TRUE(tap("MapSelection/Maps/Slot 1/Map 1"));
    frames(30);
    EXPECT_EQ(carousel.current_index(), 0);
    EXPECT_EQ(LevelSelection::currentMap, 1);
}

TEST_F(MenuParts, AScreenTitleDropsInEachTimeTheScreenOpens) {
    open_menu();
    const auto& title = *widget("ModeSelection/Title")->get_component<RectTransform>();
    // Taken before the screen is first opened, while the title is still at rest.
    const float home = title.anchored_position.y;
    // The second visit shows that the drop starts over and is not spent after the first opening.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
        // The tap has run one frame, so the title is caught near the start of its drop, still more
        // than 100 units up.
        EXPECT_GT(title.anchored_position.y, home + 100.0f) << "comes in from above";
        frames(30);
        EXPECT_FLOAT_EQ(title.anchored_position.y, home);
        menu().BackButton();
        frames(1);
        ASSERT_FALSE(shown(menu().ModeSelection));
        EXPECT_FLOAT_EQ(title.anchored_position.y, home) << "hidden, it waits at home";
    }
}

TEST_F(MenuParts, TheMenuSoldierReloadsWithHisHandOnTheMagazineAndTheClicks) {
    open_menu();
    GameObject* soldier = menu().menu_player.get();
    ASSERT_TRUE(soldier && soldier->active_in_hierarchy());
    auto& animator = *soldier->get_component<Animator>();
    auto& hands = *soldier->get_component<menu_player_controller>();
    auto& sound = *soldier->get_component<AudioSource>();
    const LimbAim& arm = *hands.lefthand;
    // Copied by value before the reload, so the end of the test can tell whether the gun came back
    // to the same place.
    const glm::vec3 idle = hands.gunposon_idle->transform().position();
    EXPECT_EQ(arm.target.get(), &soldier->transform().find("Rifle/LeftGrip")->game_object());
    // The counter runs on through both waits: the first gives up at 600 frames, the second at 1200
    // in total. An animation that gets stuck then fails an assertion and does not hang the test.
    int guard = 0;
    while (!animator.is_in_state("Reload") && ++guard < 600)
        frames(1);
    ASSERT_TRUE(animator.is_in_state("Reload"));
    frames(30);  // past the hand's hook
    // During the reload the left hand aims at the controller's own target and the gun sits at
    // gunpos; at rest the target is the grip on the rifle.
    EXPECT_EQ(arm.target.get(), hands.leftik.get());
    EXPECT_NEAR(
        glm::distance(hands.gun->transform().position(), hands.gunpos->transform().position()),
        0.0f, 1e-4f);
    EXPECT_TRUE(sound.is_playing());
    while (animator.is_in_state("Reload") && ++guard < 1200)
        frames(1);
    EXPECT_TRUE(animator.is_in_state("Idle"));
    // Once the reload ends, both the hand's target and the gun's place must be put back, or the
    // next idle would start from the reload's pose.
    EXPECT_EQ(arm.target.get(), &soldier->transform().find("Rifle/LeftGrip")->game_object());
    EXPECT_NEAR(glm::distance(hands.gun->transform().position(), idle), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sp::test
