// The match HUD's layout on the real gameplay scenes: no two of its controls and status boxes
// cover each other on any of the screen shapes a phone or a window gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "scenes/scene_fixture.h"

namespace sp::test {
namespace {

struct Placed {
    std::string name;
    std::string group;  // members of one group are alternatives at one place
    UiRect rect;
};

bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

class HudLayout : public GameplaySceneTest {
  protected:
    GameObject* hud(const char* path) {
        GameObject* canvas = scene().find("HUD");
        Transform* t = canvas ? canvas->transform().find(path) : nullptr;
        return t ? &t->game_object() : nullptr;
    }

    void add(std::vector<Placed>& out, const GameObject* object, std::string group = {}) {
        ASSERT_TRUE(object);
        const auto* rect = object->get_component<RectTransform>();
        ASSERT_TRUE(rect) << object->name();
        out.push_back({object->name(), group.empty() ? object->name() : group, rect->world_rect()});
    }

    // Every control a touch reaches and the status boxes beside them, shown or not: each may
    // show at some moment of a match.
    std::vector<Placed> placed() {
        std::vector<Placed> out;
        for (const char* path :
             {"PauseButton", "Status/Minimap", "Status/AmmoPanel", "Status/KillStreak",
              "Status/HealthPanel", "Status/ChangeGunText", "Status/GrenadeCountText"})
            add(out, hud(path));
        // The team score board and the objective are the two modes' boxes at the top.
        add(out, hud("TdmScore"), "top");
        add(out, hud("Status/ObjectivePanel"), "top");
        add(out, hud("Status/LevelPanel"));
        GameObject* touch = hud("Controls/TouchControls");
        EXPECT_TRUE(touch);
        if (!touch) return out;
        add(out, hud("Controls/TouchControls/Joystick"));
        for (const Button* button : touch->get_components_in_children<Button>(true)) {
            const std::string& name = button->game_object().name();
            // The sniper's zoom button takes the aim button's place while it is held.
            add(out, &button->game_object(),
                name == "ZoomFireButton" || name == "AimButton" ? "aim" : name);
        }
        // Guns of one category share a slot.
        GameObject* guns = hud("Controls/GunBar/GunButtons");
        EXPECT_TRUE(guns);
        if (!guns) return out;
        int slots = 0;
        for (const Button* button : guns->get_components_in_children<Button>(true)) {
            const UiRect r = button->get_component<RectTransform>()->world_rect();
            add(out, &button->game_object(), "gun " + std::to_string(static_cast<int>(r.min.x)));
            ++slots;
        }
        EXPECT_GT(slots, 3) << "the rig's gun buttons";
        return out;
    }
};

TEST_F(HudLayout, NoControlCoversAnotherOnAnyScreen) {
    const struct {
        int width, height;
    } screens[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {960, 640}, {800, 480}};
    const struct {
        const char* scene;
        GameMode mode;
        int map;
    } matches[] = {{"MapOne", GameMode::Campaign, 1}, {"TDM", GameMode::TDM, 2}};
    for (const auto& screen : screens) {
        for (const auto& match : matches) {
            SCOPED_TRACE(std::string(match.scene) + " at " + std::to_string(screen.width) + " x " +
                         std::to_string(screen.height));
            engine.application().set_screen_size(screen.width, screen.height);
            ASSERT_TRUE(start(match.scene, match.mode, match.map, 0));
            engine.run_for(4.5);  // the controls show once the mission panel has gone
            const std::vector<Placed> all = placed();
            const UiRect view{
                {0.0f, 0.0f},
                {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
            for (size_t i = 0; i < all.size(); ++i) {
                const UiRect& r = all[i].rect;
                EXPECT_TRUE(view.contains(r.min) && view.contains(r.max()))
                    << all[i].name << " is off the screen";
                for (size_t j = i + 1; j < all.size(); ++j) {
                    if (all[i].group == all[j].group) continue;
                    EXPECT_FALSE(overlap(r, all[j].rect)) << all[i].name << " / " << all[j].name;
                }
            }
        }
    }
}

TEST_F(HudLayout, GunButtonsKeepTheirFullSizeWhereTheyFit) {
    const struct {
        int width, height;
        bool full;
    } screens[] = {{1280, 720, true}, {2400, 1080, true}, {1024, 768, false}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        engine.application().set_screen_size(screen.width, screen.height);
        ASSERT_TRUE(start("TDM", GameMode::TDM, 2, 0));
        engine.run_for(4.5);
        GameObject* row = hud("Controls/GunBar/GunButtons");
        ASSERT_TRUE(row);
        const float scale = row->transform().local_scale().x;
        if (screen.full)
            EXPECT_FLOAT_EQ(scale, 1.0f);
        else
            EXPECT_TRUE(scale < 1.0f && scale > 0.6f) << scale << ": shrunk, still easy to tap";
    }
}

}  // namespace
}  // namespace sp::test
