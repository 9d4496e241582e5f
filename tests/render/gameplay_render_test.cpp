// The real gameplay scenes drawn: HUD elements land in the rectangles their RectTransforms
// give at two window sizes; a bot shows where the main camera projects it.
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/gl_fixture.h"
#include "scenes/scene_fixture.h"

namespace sp::test {
namespace {

class GameplayRenderTest : public GameplaySceneTest {
  protected:
    GlView view;
    void TearDown() override {
        GameplaySceneTest::TearDown();
        view.close();
    }

    // Draws with and without `change` applied; returns how many changed pixels lie outside
    // `where` grown by `margin`, and sets `inside` to the count within it.
    template <class Change>
    int changed_outside(const UiRect& where, float margin, Change change, int& inside) {
        view.draw(engine);
        const std::vector<uint8_t> before = view.pixels;
        change();
        view.draw(engine);
        const glm::ivec2 lo(glm::floor(where.min - margin));
        const glm::ivec2 hi(glm::ceil(where.max() + margin));
        inside = view.count_changed(before, lo, hi, 8);
        return view.count_changed(before, {0, 0}, view.size, 8) - inside;
    }
};

TEST_F(GameplayRenderTest, HudAmmoTextAndCrosshairSitInTheirRectanglesAtTwoSizes) {
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(800, 600)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        SP_OPEN_OR_SKIP(view, engine, size);
        ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0)) << engine.scenes().last_error();
        engine.run_frames(3);

        GameObject* ammo = scene().find("AmmoText");
        ASSERT_NE(ammo, nullptr);
        auto* text = ammo->get_component<Text>();
        const UiRect ammo_rect = ammo->get_component<RectTransform>()->world_rect();
        text->text = "88/88";
        int inside = 0;
        EXPECT_EQ(changed_outside(
                      ammo_rect, 3.0f, [&] { text->text.clear(); }, inside),
                  0);
        EXPECT_GT(inside, 40);

        GameObject* cross = scene().find("Crosshair");
        ASSERT_NE(cross, nullptr);
        const UiRect cross_rect = cross->get_component<RectTransform>()->world_rect();
        EXPECT_NEAR(cross_rect.center().x, size.x * 0.5f, 1.0f);
        EXPECT_EQ(changed_outside(
                      cross_rect, 2.0f, [&] { cross->set_active(false); }, inside),
                  0);
        EXPECT_GT(inside, 20);
        view.close();
    }
}

TEST_F(GameplayRenderTest, ABotShowsWhereTheMainCameraProjectsIt) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(640, 360));
    ASSERT_TRUE(start("TDM", GameMode::TDM, 2, 0)) << engine.scenes().last_error();
    engine.run_frames(5);
    Camera* camera = Camera::main(scene());
    ASSERT_NE(camera, nullptr);
    // The picture is a scene, not a blank: many different colours.
    view.draw(engine);
    std::set<int> colours;
    for (size_t i = 0; i + 3 < view.pixels.size(); i += 4 * 97)
        colours.insert(view.pixels[i] << 16 | view.pixels[i + 1] << 8 | view.pixels[i + 2]);
    EXPECT_GT(colours.size(), 40u);

    std::vector<GameObject*> bots;
    for (int i = 0; i < 600 && bots.empty(); ++i) {
        engine.step();
        bots = scene().find_objects_with_tag("Enemy");
    }
    ASSERT_FALSE(bots.empty());
    GameObject& bot = *bots.front();
    // Stand the bot four metres ahead and a little left, clear of the crosshair and the gun.
    const Transform& eye = camera->transform();
    const glm::vec3 spot = eye.position() + eye.forward() * 4.0f - eye.right() * 0.9f;
    bot.transform().set_position(spot - glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 body = bot.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec2 at = glm::vec2(camera->world_to_screen_point(body));
    ASSERT_GT(at.x, 0.0f);
    ASSERT_LT(at.x, 640.0f);
    // The match's panels would dim the view.
    for (Canvas* canvas : scene().find_objects_of_type<Canvas>())
        canvas->set_enabled(false);
    view.draw(engine);
    const std::vector<uint8_t> with_bot = view.pixels;
    bot.set_active(false);
    view.draw(engine);
    // Where the bot stood the picture changes; far to the side it does not.
    EXPECT_GT(view.count_changed(with_bot, glm::ivec2(at) - 3, glm::ivec2(at) + 3, 8), 20);
    const glm::ivec2 side(static_cast<int>(at.x) > 320 ? 20 : 600, static_cast<int>(at.y));
    EXPECT_EQ(view.count_changed(with_bot, side - 3, side + 3, 8), 0);
}

}  // namespace
}  // namespace sp::test
