/*
 * Draws small scenes through the renderer and judges the result from single pixels and the frame's
 * statistics, not from whole images. Each test opens the view first, builds a camera, ground and
 * sun, steps the engine and then draws; a pixel read afterwards belongs to the latest draw. Sample
 * points come from the camera's own projection or from fixed places in the view, such as its
 * centre. Colours are compared between channels or with a margin, so the exact shade is left open.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_visual.h"
#include "render/gl_fixture.h"
#include "render/screenshot.h"

namespace sp::test {
namespace {

class WorldRenderTest : public GlTest {
  protected:
    // A camera at the origin looking along +Z over a grey ground, the sun above.
    Camera& build_view() {
        // The eye is 1.6 above the ground and is not turned, so a point at x 0 and y 1.6 ahead of
        // it lands in the middle of the view. Several tests put their objects at that height for
        // this reason.
        GameObject& eye = scene().create("Eye");
        eye.set_tag(Camera::kMainCameraTag);
        eye.transform().set_position({0, 1.6f, 0});
        auto& camera = eye.add_component<Camera>();
        camera.background_color = {0.2f, 0.4f, 0.8f, 1.0f};
        GameObject& ground = scene().create("Ground");
        // The box is 1 thick and centred at -0.5, so its top face lies at y 0. It runs from z -20
        // to z 60, which puts ground under the camera as well.
        ground.transform().set_position({0, -0.5f, 20});
        ground.add_component<MeshVisual>(MeshShape::Box, glm::vec3(80, 1, 80),
                                         glm::vec4(0.5f, 0.5f, 0.5f, 1));
        GameObject& sun = scene().create("Sun");
        sun.transform().set_euler_angles({50, 30, 0});
        sun.add_component<Light>().shadows = LightShadows::Soft;
        return camera;
    }

    GameObject& red_thing(MeshShape shape, glm::vec3 at, glm::vec3 extent) {
        GameObject& go = scene().create("Thing");
        go.transform().set_position(at);
        go.add_component<MeshVisual>(shape, extent, glm::vec4(0.9f, 0.1f, 0.1f, 1));
        return go;
    }
};

TEST_F(WorldRenderTest, SkyGroundAndAShapeSitWhereTheCameraProjectsThem) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(320, 180));
    Camera& camera = build_view();
    struct Case {
        const char* name;
        MeshShape shape;
        glm::vec3 at;
        glm::vec3 extent;
    } cases[] = {
        {"box to the right", MeshShape::Box, {2.5f, 1.0f, 10.0f}, {1, 2, 1}},
        {"sphere to the left", MeshShape::Sphere, {-3.0f, 1.5f, 12.0f}, {1.5f, 1.5f, 1.5f}},
        {"capsule ahead", MeshShape::Capsule, {0.0f, 1.0f, 8.0f}, {0.8f, 2.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        // Each case makes its own shape and destroys it at the end of the pass, so a red pixel can
        // come only from the shape being checked.
        GameObject& thing = red_thing(c.shape, c.at, c.extent);
        engine.step();
        const render::FrameStats stats = view.draw(engine);
        const glm::vec3 screen = camera.world_to_screen_point(c.at);
        EXPECT_TRUE(reddish(view.pixel(glm::vec2(screen)))) << c.name;
        // Outside the shape's projected width the same row shows the world behind it.
        EXPECT_FALSE(reddish(view.pixel(glm::vec2(screen) + glm::vec2(60, 0)))) << c.name;
        // Pixel rows count upwards from the bottom: size.y - 3 is near the top edge and 3 is near
        // the bottom.
        EXPECT_TRUE(bluish(view.pixel(view.size.x / 2, view.size.y - 3)))
            << c.name << ": sky at the top";
        const glm::ivec4 ground = view.pixel(view.size.x / 2, 3);
        // Grey keeps red and blue close together. The sky colour, with red 0.2 and blue 0.8, would
        // fail this.
        EXPECT_NEAR(ground.x, ground.z, 30) << c.name << ": grey ground at the bottom";
        // One box takes 12 triangles, two for each of its six faces, so the ground by itself would
        // not exceed this count.
        EXPECT_GT(stats.triangles, 12) << c.name;
        scene().destroy(thing);
        engine.step();
    }
}

TEST_F(WorldRenderTest, HiddenAndInactiveMeshesAreNotDrawn) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(160, 90));
    Camera& camera = build_view();
    GameObject& thing = red_thing(MeshShape::Box, {0, 1.6f, 6}, {2, 2, 2});
    const glm::vec2 at = glm::vec2(camera.world_to_screen_point({0, 1.6f, 6}));
    engine.step();
    view.draw(engine);
    // The box must be seen first; otherwise both checks below would also pass on a picture that
    // never held it.
    ASSERT_TRUE(reddish(view.pixel(at)));
    thing.get_component<MeshVisual>()->visible = false;
    view.draw(engine);
    EXPECT_FALSE(reddish(view.pixel(at)));
    // Visibility is restored before the object is switched off, so the last check depends on the
    // active state alone. No engine step runs in between: the draw itself has to notice either
    // change.
    thing.get_component<MeshVisual>()->visible = true;
    thing.set_active(false);
    view.draw(engine);
    EXPECT_FALSE(reddish(view.pixel(at)));
}

TEST_F(WorldRenderTest, TheWeaponStaysInFrontOfAWallItTouches) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(200, 120));
    Camera& main = build_view();
    // Layer 20 is taken out of the world camera's mask and is the single bit in the weapon
    // camera's mask, so the two cameras share no layer and the gun is drawn by one of them.
    main.culling_mask = ~(1u << 20);
    // The wall stands 0.4 m ahead; the gun reaches 0.7 m, through the wall.
    GameObject& wall = scene().create("Wall");
    // With a thickness of 0.1 the wall fills z 0.35 to 0.45 ahead of the eye.
    wall.transform().set_position({0, 1.6f, 0.4f});
    wall.add_component<MeshVisual>(MeshShape::Box, glm::vec3(6, 6, 0.1f),
                                   glm::vec4(0.9f, 0.1f, 0.1f, 1));
    // Being a child of the main camera's object, the weapon camera shares its place and direction,
    // so both pictures line up.
    GameObject& weapon_eye = scene().create("WeaponCamera", &main.game_object());
    auto& weapon_camera = weapon_eye.add_component<Camera>();
    weapon_camera.depth = 1.0f;
    weapon_camera.culling_mask = 1u << 20;
    // The near plane has to lie closer than the gun's near end, which is 0.2 away, or the front of
    // the gun would be cut off.
    weapon_camera.set_near_clip_plane(0.05f);
    GameObject& gun = scene().create("Gun", &weapon_eye);
    gun.set_layer(20);
    // Half of the 0.5 length lies on each side of 0.45, so the gun spans 0.2 to 0.7 and passes
    // right through the wall.
    gun.transform().set_local_position({0, 0, 0.45f});
    gun.add_component<MeshVisual>(MeshShape::Box, glm::vec3(0.1f, 0.1f, 0.5f),
                                  glm::vec4(0.1f, 0.8f, 0.1f, 1));
    engine.step();
    view.draw(engine);
    const glm::ivec4 centre = view.pixel(view.size.x / 2, view.size.y / 2);
    EXPECT_GT(centre.y, centre.x * 2) << "the gun, green, over the red wall";
    EXPECT_TRUE(reddish(view.pixel(10, view.size.y / 2))) << "the wall around it";
    // The world camera alone does not draw the gun.
    weapon_eye.set_active(false);
    view.draw(engine);
    EXPECT_TRUE(reddish(view.pixel(view.size.x / 2, view.size.y / 2)));
}

TEST_F(WorldRenderTest, FlashesGlowAndDustPuffsInTheEffectsPass) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(160, 90));
    Camera& camera = build_view();
    struct Case {
        const char* name;
        glm::vec4 color;
        bool brighter;
    } cases[] = {
        {"a muzzle flash", {1.0f, 0.8f, 0.3f, 0.9f}, true},
        {"a puff of dust", {0.3f, 0.28f, 0.25f, 0.8f}, false},
    };
    const glm::vec3 at{0.0f, 1.6f, 4.0f};
    const glm::vec2 px = glm::vec2(camera.world_to_screen_point(at));
    engine.step();
    view.draw(engine);
    // One baseline without any effect serves both cases, which is why each effect must be gone
    // before the next is measured.
    const glm::ivec4 before = view.pixel(px);
    for (const Case& c : cases) {
        GameObject& effect = scene().create("Effect");
        effect.transform().set_position(at);
        auto& visual =
            effect.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(0.5f), c.color);
        // Both colours have an alpha below one and the mesh casts no shadow; the draw must count
        // it as exactly one particle.
        visual.cast_shadows = false;
        const render::FrameStats stats = view.draw(engine);
        EXPECT_EQ(stats.particles, 1) << c.name;
        const glm::ivec4 now = view.pixel(px);
        // The gain adds up all three channels. If the baseline were (50, 100, 200), a sum of 350,
        // the flash would have to exceed 410 and the dust stay below 320.
        const int gain = (now.x + now.y + now.z) - (before.x + before.y + before.z);
        if (c.brighter)
            EXPECT_GT(gain, 60) << c.name;
        else
            EXPECT_LT(gain, -30) << c.name;
        scene().destroy(effect);
        engine.step();
    }
}

TEST_F(WorldRenderTest, ATinyOrMinimisedWindowDrawsWithoutGlErrors) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(1, 1));
    build_view();
    red_thing(MeshShape::Capsule, {0, 1, 5}, {1, 2, 1});
    engine.step();
    // OpenGL hands out recorded errors one call at a time, so the loop empties what the setup
    // left; the check below then speaks for this draw alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    const render::FrameStats stats = view.draw(engine);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(stats.draw_calls, 0);
    // Minimised: no drawable area, nothing drawn, no GL call made.
    const render::FrameStats none = view.renderer->draw(scene(), glm::ivec2(0, 0));
    EXPECT_EQ(none.draw_calls, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WorldRenderTest, ScreenshotIsAPngOfTheWindowsSize) {
    SP_OPEN_OR_SKIP(view, engine, glm::ivec2(200, 120));
    build_view();
    engine.step();
    view.draw(engine);
    const auto path = std::filesystem::temp_directory_path() /
                      ("sp-render-shot-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
    std::string error;
    ASSERT_TRUE(render::save_screenshot(path.string(), view.size, error)) << error;
    std::ifstream in(path, std::ios::binary);
    // Twenty-four bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4
    // of chunk type, then width at 16 and height at 20.
    std::string head(24, '\0');
    in.read(head.data(), 24);
    ASSERT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(head.substr(12, 4), "IHDR");
    auto be32 = [&](size_t at) {
        // The casts keep bytes above 127 from turning negative where char is signed. The width 200
        // is stored as 00 00 00 C8, and C8 would otherwise be read as -56.
        return (static_cast<unsigned char>(head[at]) << 24) |
               (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) |
               static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(be32(16), view.size.x);
    EXPECT_EQ(be32(20), view.size.y);
    std::filesystem::remove(path);

    // A save that cannot open its file must return false and name the path in the error text.
    EXPECT_FALSE(render::save_screenshot("/nonexistent-dir/x.png", view.size, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace sp::test
