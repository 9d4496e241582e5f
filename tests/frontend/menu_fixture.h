#pragma once
// The real "MainMenu" scene, driven by touches on its widgets the way a player drives it.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/time/wall_clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pick.h"
#include "frontend/child_widgets.h"
#include "scenes/main_menu_scene.h"
#include "scenes/scene_fixture.h"

namespace sp::test {

class MenuSceneTest : public GameplaySceneTest {
  protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        // Fresh installations unless a test says otherwise; the calendar gets a fixed day.
        engine.prefs().delete_key("Firsttimemode0");
        engine.service<WallClock>().set_date({2026, 12, 24});
    }

    // Loads the menu and runs its start; the first run's name prompt is answered unless asked
    // for (its way out takes a second), and the daily reward's panel, which opens on the first
    // start of a day (after the name prompt), is closed unless asked for.
    void open_menu(bool keep_daily_panel = false, bool keep_name_prompt = false) {
        ASSERT_TRUE(engine.scenes().load_now(kMainMenuScene));
        ASSERT_TRUE(MainMenuManager::_instane);
        frames(1);
        if (!keep_name_prompt && shown(widget("ProfilePanel/Box/ProfileOk"))) {
            tap("ProfilePanel/Box/ProfileOk");
            frames(61);
        }
        if (!keep_daily_panel && daily_panel_shown())
            tap("DailyReward/DailyRewardPanel/Box/CloseDailyButton");
    }
    bool daily_panel_shown() { return shown(widget("DailyReward/DailyRewardPanel")); }
    MainMenuManager& menu() { return *MainMenuManager::_instane; }
    LevelSelection& levels() { return *LevelSelection::_instance; }
    // The level selection's buttons: a button, whether its child is shown, its label.
    Button& level(int index) { return *levels().levelButtons[static_cast<size_t>(index)]; }
    bool child_shown(int index, int child) {
        GameObject* c = child_object(&level(index).game_object(), child);
        return c && c->active_self();
    }
    std::string label(int index) {
        return child_component<Text>(&level(index).game_object(), 1)->text;
    }

    GameObject* widget(std::string_view path) {
        for (const char* root : {"MenuCanvas", "MenuOverlay"})
            if (GameObject* canvas = engine.scene().find(root))
                if (Transform* t = canvas->transform().find(path)) return &t->game_object();
        return nullptr;
    }
    // A touch in the middle of the widget at `path`: true when a widget reacted.
    bool tap(std::string_view path) {
        GameObject* object = widget(path);
        if (!object) {
            ADD_FAILURE() << "no widget " << path;
            return false;
        }
        auto* rect = object->get_component<RectTransform>();
        const bool reacted = rect && ui_tap(engine.scene(), rect->world_rect().center());
        frames(1);
        return reacted;
    }
    static bool shown(const Ref<GameObject>& object) {
        return object && object->active_in_hierarchy();
    }
    static bool shown(const GameObject* object) { return object && object->active_in_hierarchy(); }
};

}  // namespace sp::test
