// The real menu drawn: its dialogs hide the screen behind them inside their boxes.
#include <string>
#include <vector>

#include "frontend/menu_fixture.h"
#include "render/gl_fixture.h"

namespace sp::test {
namespace {

class MenuRender : public MenuSceneTest {
  protected:
    GlView view;
    void TearDown() override {
        MenuSceneTest::TearDown();
        view.close();
    }
};

TEST_F(MenuRender, NothingBehindADialogShowsThroughItsBox) {
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        SP_OPEN_OR_SKIP(view, engine, size);
        engine.prefs().delete_all();
        auto check = [&](const std::string& name) {
            SCOPED_TRACE(name);
            GameObject* dialog = widget(name);
            ASSERT_TRUE(dialog);
            dialog->set_active(true);
            frames(90);  // grown or slid into place
            const UiRect box = widget(name + "/Box")->get_component<RectTransform>()->world_rect();
            ASSERT_GT(box.size.x * box.size.y, 10000.0f);
            view.draw(engine);
            const std::vector<uint8_t> before = view.pixels;
            // The main panel with the game's title goes; the stage stands still between draws.
            menu().mainMenuPanel->set_active(false);
            view.draw(engine);
            EXPECT_EQ(view.count_changed(before, glm::ivec2(box.min), glm::ivec2(box.max()), 2), 0);
            EXPECT_GT(view.count_changed(before, {0, 0}, view.size, 2), 0)
                << "the panel shows around the box";
            menu().mainMenuPanel->set_active(true);
        };
        open_menu(false, true);  // the first run's name prompt stays up
        check("ProfilePanel");
        ASSERT_TRUE(tap("ProfilePanel/Box/ProfileOk"));
        frames(61);
        for (const char* name : {"ProfileViewPanel", "SoundPanel", "PopUps/PopUp"}) {
            check(name);
            widget(name)->set_active(false);
        }
        view.close();
    }
}

// The currency shop opens over the main panel and the team line-up over the gun shop; neither
// lets the panel under it show through.
TEST_F(MenuRender, AScreenOpenedOverAnotherPanelHidesIt) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(1024, 768));
    engine.prefs().set_int("unlockmode", 4);
    open_menu();
    auto expect_hidden = [&](const char* what, const Ref<GameObject>& under) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(shown(under));
        view.draw(engine);
        const std::vector<uint8_t> before = view.pixels;
        under->set_active(false);
        view.draw(engine);
        EXPECT_EQ(view.count_changed(before, {0, 0}, view.size, 2), 0);
        under->set_active(true);
    };
    ASSERT_TRUE(tap("MainMenuPanel/Buttons/ShopButton"));
    frames(60);
    expect_hidden("currency shop", menu().mainMenuPanel);
    ASSERT_TRUE(tap("BackButton"));
    for (const char* step : {"MainMenuPanel/Buttons/PlayButton", "ModeSelection/TdmMode",
                             "ModeSelection/NextButton", "MapSelection/NextButton"})
        ASSERT_TRUE(tap(step)) << step;
    menu().switch_panels(PanelOp::tdm_lineup);
    frames(60);
    expect_hidden("team line-up", menu().gunSelection);
}

}  // namespace
}  // namespace sp::test
