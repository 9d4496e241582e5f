/*
 * Places cameras in a scene and checks how they map points between world, viewport and screen
 * space, which settings they accept and which camera is picked as main. The fixture fixes the
 * screen at 1280 x 720 before a camera is used, because the horizontal angles follow from that
 * aspect. Most tests use a camera that is moved and turned about two axes, so a swapped axis or a
 * forgotten translation changes the numbers. Viewport coordinates run from 0 to 1 across the
 * screen, with z as the distance along the camera's forward axis.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene3d/camera.h"
#include "engine/util/mathf.h"

namespace sp::test {
namespace {

// Compares each component with an absolute tolerance, so a failure names the axis that is off.
void expect_near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraView : public EngineTest {
  protected:
    CameraView() { engine.application().set_screen_size(1280, 720); }

    // Each call makes a new object, so one test can hold several cameras. The result is a
    // reference into the scene and ends with its object.
    Camera& camera(const std::string& name = "cam", glm::vec3 pos = {1, 2, 3},
                   glm::vec3 euler = {20, 45, 0}) {
        GameObject& go = scene().create(name);
        go.transform().set_position(pos);
        go.transform().set_euler_angles(euler);
        return go.add_component<Camera>();
    }
    // Direction in the camera's own axes.
    static glm::vec3 local(const Camera& cam, glm::vec3 world_dir) {
        // In these axes z points forward, so atan2(y, z) is the vertical angle off the view axis
        // and atan2(x, z) the horizontal one.
        return cam.transform().inverse_transform_direction(world_dir);
    }
};

// The origin lies 0.3 ahead of the camera, which is the default near distance, and not at the
// camera itself. Pixel (640, 360) is half of 1280 x 720 and must give the same ray.
TEST_F(CameraView, CentreRayLooksForwardFromTheNearPlane) {
    Camera& cam = camera();
    Ray ray = cam.viewport_point_to_ray({0.5f, 0.5f, 0.0f});
    expect_near(ray.direction, cam.transform().forward());
    expect_near(ray.origin, cam.transform().position() + cam.transform().forward() * 0.3f);
    Ray same = cam.screen_point_to_ray({640, 360});
    expect_near(same.direction, ray.direction);
    expect_near(same.origin, ray.origin);
}

TEST_F(CameraView, EdgeAndCornerRaysSpanTheFieldOfView) {
    Camera& cam = camera();
    cam.set_field_of_view(60.0f);
    // The tangent is scaled by the aspect, not the angle: tan 30° is 0.577, times 1.778 is 1.026,
    // which gives about 45.7° to each side.
    float half_h = std::atan(std::tan(30.0f * kDeg2Rad) * 1280.0f / 720.0f) * kRad2Deg;

    glm::vec3 top = local(cam, cam.viewport_point_to_ray({0.5f, 1.0f, 0}).direction);
    EXPECT_NEAR(std::atan2(top.y, top.z) * kRad2Deg, 30.0f, 1e-3f) << "fov is vertical";
    EXPECT_NEAR(top.x, 0.0f, 1e-5f);

    glm::vec3 right = local(cam, cam.screen_point_to_ray({1280, 360}).direction);
    EXPECT_NEAR(std::atan2(right.x, right.z) * kRad2Deg, half_h, 1e-3f);

    // Each angle is measured in its own plane, so the corner still reads -30° vertically although
    // the ray as a whole leans further from the axis.
    glm::vec3 corner = local(cam, cam.viewport_point_to_ray({0, 0, 0}).direction);
    EXPECT_NEAR(std::atan2(corner.y, corner.z) * kRad2Deg, -30.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(corner.x, corner.z) * kRad2Deg, -half_h, 1e-3f);
    EXPECT_NEAR(glm::length(corner), 1.0f, 1e-5f);
}

TEST_F(CameraView, WorldToViewportAndBackRoundTrips) {
    Camera& cam = camera();
    // Values outside 0 to 1 must not be clamped: 1.7 and -0.4 stand for pixels 2176 and -288.
    const glm::vec3 viewports[] = {
        {0.5f, 0.5f, 10.0f}, {0.0f, 0.0f, 1.0f},  {1.0f, 1.0f, 50.0f},
        {0.2f, 0.9f, 0.3f},  {1.7f, -0.4f, 3.0f},  // off screen but in front
    };
    for (glm::vec3 v : viewports) {
        SCOPED_TRACE(testing::Message() << v.x << "," << v.y << "," << v.z);
        glm::vec3 world = cam.viewport_to_world_point(v);
        expect_near(cam.world_to_viewport_point(world), v);
        glm::vec3 screen = cam.world_to_screen_point(world);
        // The tolerance is in pixels here. Coordinates reach 2176, where float rounding is far
        // coarser than near 1.
        expect_near(screen, {v.x * 1280, v.y * 720, v.z}, 2e-2f);
        expect_near(cam.screen_to_world_point(screen), world, 1e-3f);
        // The ray through that point passes through it.
        Ray ray = cam.viewport_point_to_ray(v);
        // A zero cross product only shows that the point is on the ray's line, in front or behind;
        // the dot product rules out behind. It may dip just below zero for the point at depth 0.3,
        // where the distance to the origin can shrink to rounding error.
        glm::vec3 to = world - ray.origin;
        expect_near(glm::cross(to, ray.direction), glm::vec3(0.0f));
        EXPECT_GE(glm::dot(to, ray.direction), -1e-5f);
    }
    // This point is built from the transform alone, so an error shared by both mapping directions
    // cannot cancel out as it could in the round trip.
    expect_near(
        cam.world_to_viewport_point(cam.transform().position() + cam.transform().forward() * 10.0f),
        {0.5f, 0.5f, 10.0f});
}

TEST_F(CameraView, PointsBehindOrBesideTheCameraStayFinite) {
    Camera& cam = camera("cam", {0, 0, 0}, {0, 0, 0});
    // Depth keeps its sign, which is how a caller tells a point behind the camera from one in
    // front. The point beside it has depth 0, where a plain perspective divide would give
    // infinity; only finiteness is required of x and y.
    glm::vec3 behind = cam.world_to_viewport_point({0, 0, -5});
    EXPECT_FLOAT_EQ(behind.z, -5.0f);
    glm::vec3 beside = cam.world_to_viewport_point({1, 0, 0});
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
    EXPECT_FLOAT_EQ(beside.z, 0.0f);
}

TEST_F(CameraView, RendererMatricesAgreeWithTheViewportMapping) {
    Camera& cam = camera();
    cam.set_near_clip_plane(0.5f);
    cam.set_far_clip_plane(200.0f);
    // Built after both clip planes are set, since the projection depends on them. The product
    // applies right to left: world to camera, then camera to clip.
    glm::mat4 clip_from_world = cam.projection_matrix() * cam.world_to_camera_matrix();
    const glm::vec3 viewports[] = {{0.5f, 0.5f, 0.5f}, {0.1f, 0.8f, 200.0f}, {0.9f, 0.3f, 7.0f}};
    // Normalized depth runs from -1 at the near plane (0.5) to 1 at the far plane (200). NAN marks
    // the point in between, whose depth is not checked because it is not linear in distance.
    const float expected_depth[] = {-1.0f, 1.0f, NAN};
    for (int i = 0; i < 3; ++i) {
        glm::vec4 clip = clip_from_world * glm::vec4(cam.viewport_to_world_point(viewports[i]), 1);
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewports[i].x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewports[i].y, 1e-4f);
        if (!std::isnan(expected_depth[i])) {
            EXPECT_NEAR(ndc.z, expected_depth[i], 1e-4f);
        }
    }
}

// Field of view is clamped to 1 to 179 degrees, while NaN leaves the last value in place. Clip
// distances are refused instead of clamped: near 2000 lies beyond far 1000 and far 0.1 lies before
// near 0.3, so both keep their old values.
TEST_F(CameraView, ClipAndFieldOfViewSettingsAreChecked) {
    Camera& cam = camera();
    cam.set_field_of_view(0.0f);
    EXPECT_FLOAT_EQ(cam.field_of_view(), 1.0f);
    cam.set_field_of_view(500.0f);
    EXPECT_FLOAT_EQ(cam.field_of_view(), 179.0f);
    cam.set_field_of_view(NAN);
    EXPECT_FLOAT_EQ(cam.field_of_view(), 179.0f);

    cam.set_near_clip_plane(0.0f);
    cam.set_near_clip_plane(2000.0f);
    EXPECT_FLOAT_EQ(cam.near_clip_plane(), 0.3f);
    cam.set_far_clip_plane(0.1f);
    cam.set_far_clip_plane(INFINITY);
    EXPECT_FLOAT_EQ(cam.far_clip_plane(), 1000.0f);
    EXPECT_TRUE(logged("near clip 0"));
    EXPECT_TRUE(logged("far clip 0.1"));
}

TEST_F(CameraView, MainCameraPrefersTheTagThenTheLowestDepth) {
    EXPECT_EQ(Camera::main(scene()), nullptr);
    Camera& deep = camera("deep");
    deep.depth = 2;
    Camera& shallow = camera("shallow");
    shallow.depth = -1;
    EXPECT_EQ(Camera::main(scene()), &shallow) << "no tag: lowest depth";

    Camera& tagged = camera("tagged");
    // The tagged camera has the highest depth of the three, so it can win by its tag alone.
    tagged.depth = 5;
    tagged.game_object().set_tag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(scene()), &tagged);
    EXPECT_TRUE(tagged.is_main());
    EXPECT_FALSE(shallow.is_main());

    // The camera is enabled again before its object is deactivated, so each of the two causes is
    // tested by itself.
    tagged.set_enabled(false);
    EXPECT_EQ(Camera::main(scene()), &shallow) << "a disabled camera is never main";
    tagged.set_enabled(true);
    tagged.game_object().set_active(false);
    EXPECT_EQ(Camera::main(scene()), &shallow);
}

TEST_F(CameraView, AspectFollowsTheScreen) {
    Camera& cam = camera("cam", {0, 0, 0}, {0, 0, 0});
    // The screen changes after the camera exists, so the aspect has to be read when needed. The
    // vertical angle stays 60° and the horizontal half angle shrinks to about 18°.
    engine.application().set_screen_size(720, 1280);
    EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280.0f);
    glm::vec3 right = cam.viewport_point_to_ray({1.0f, 0.5f, 0}).direction;
    EXPECT_NEAR(std::atan2(right.x, right.z),
                std::atan(std::tan(30.0f * kDeg2Rad) * 720.0f / 1280.0f), 1e-5f);
}

}  // namespace
}  // namespace sp::test
