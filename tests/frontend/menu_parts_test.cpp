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

class MenuParts : public MenuSceneTest {
  protected:
    void open_levels() {
        open_menu();
        for (const char* step : {"MainMenuPanel/Buttons/PlayButton", "ModeSelection/NextButton",
                                 "MapSelection/NextButton"})
            ASSERT_TRUE(tap(step)) << step;
        ASSERT_EQ(menu().CurrentPanelState, panelState::LevelSelection);
    }
    bool row_shown(int row) {
        return shown(
            widget("LevelSelectionPanel/Levels/Viewport/Content/Row " + std::to_string(row)));
    }
    // Rows first..first+3 on, the others off.
    void expect_rows_from(int first) {
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(row_shown(r), r >= first && r < first + 4) << "row " << r;
    }
    Scrollbar& level_bar() {
        return *widget("LevelSelectionPanel/LevelScroll")->get_component<Scrollbar>();
    }
    Button& button(const std::string& path) { return *widget(path)->get_component<Button>(); }
};

struct Fit {
    const char* screen;
    int width, height;
    float match;
};

// The canvases are built at 0.5; past 1.5 the shape of the screen decides.
constexpr Fit kFits[] = {{"2400x1080", 2400, 1080, 1.0f},
                         {"1920x1080", 1920, 1080, 0.8f},
                         {"1280x720", 1280, 720, 0.8f},
                         {"1600x1000", 1600, 1000, 0.0f},
                         {"1440x1080 keeps the built match", 1440, 1080, 0.5f},
                         {"1024x768 keeps the built match", 1024, 768, 0.5f}};

TEST_F(MenuParts, EveryCanvasOfTheMenuFitsTheScreenShapeHiddenOnesToo) {
    for (const Fit& fit : kFits) {
        SCOPED_TRACE(fit.screen);
        engine.application().set_screen_size(fit.width, fit.height);
        open_menu();
        const auto scalers = scene().find_objects_of_type<CanvasScaler>(true);
        ASSERT_GE(scalers.size(), 2u);
        for (const CanvasScaler* s : scalers)
            EXPECT_FLOAT_EQ(s->match_width_or_height, fit.match) << s->name();
    }
}

TEST_F(MenuParts, AMatchFitsItsHudAndItsLoadingDialogToo) {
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
    const struct {
        int level;
        int first_row;
        float bar;
    } cases[] = {{55, 3, 1.0f}, {5, 1, 0.0f}, {42, 3, 1.0f}, {25, 3, 1.0f}, {12, 2, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelSelection::currentLevel = c.level;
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
    engine.prefs().set_int("FirstTime", 1);  // a returning player: his own settings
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
        EXPECT_NEAR(engine.prefs().get_float(r.key), std::min(saved + 0.1f, 1.0f), 1e-5f);
        ASSERT_TRUE(tap(at + "/Minus"));
        ASSERT_TRUE(tap(at + "/Minus"));
        EXPECT_NEAR(engine.prefs().get_float(r.key),
                    std::max(std::min(saved + 0.1f, 1.0f) - 0.2f, 0.0f), 1e-5f);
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
    const float home = row.anchored_position.x;
    for (int map : {4, 2, 5, 1}) {
        SCOPED_TRACE(map);
        LevelSelection::currentMap = map;  // an arrow, a card or the saved choice
        frames(30);
        EXPECT_EQ(carousel.current_index(), map - 1);
        EXPECT_FALSE(carousel.is_moving());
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
    const float home = title.anchored_position.y;
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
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
    const glm::vec3 idle = hands.gunposon_idle->transform().position();
    EXPECT_EQ(arm.target.get(), &soldier->transform().find("Rifle/LeftGrip")->game_object());
    int guard = 0;
    while (!animator.is_in_state("Reload") && ++guard < 600)
        frames(1);
    ASSERT_TRUE(animator.is_in_state("Reload"));
    frames(30);  // past the hand's hook
    EXPECT_EQ(arm.target.get(), hands.leftik.get());
    EXPECT_NEAR(
        glm::distance(hands.gun->transform().position(), hands.gunpos->transform().position()),
        0.0f, 1e-4f);
    EXPECT_TRUE(sound.is_playing());
    while (animator.is_in_state("Reload") && ++guard < 1200)
        frames(1);
    EXPECT_TRUE(animator.is_in_state("Idle"));
    EXPECT_EQ(arm.target.get(), &soldier->transform().find("Rifle/LeftGrip")->game_object());
    EXPECT_NEAR(glm::distance(hands.gun->transform().position(), idle), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sp::test
