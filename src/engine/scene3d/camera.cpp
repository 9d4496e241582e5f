/*
 * Maps points between world, viewport and screen space for a perspective camera, and picks a
 * scene's main camera. Cameras join a per-scene list when enabled and leave it when disabled, and
 * the main camera lookup scans that list. The screen functions only convert between pixels and
 * viewport fractions, leaving the projection to the viewport functions. The clip plane setters
 * keep 0 < near < far by refusing a bad value.
 */
#include "engine/scene3d/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/log.h"
#include "engine/util/mathf.h"

namespace sp {

namespace {

// The scene's enabled cameras, kept up to date by the cameras themselves: guns and look
// components ask for the main camera every frame, and a scene holds thousands of components.
class CameraRegistry : public SceneSystem {
  public:
    explicit CameraRegistry(Scene&) {}
    std::vector<Camera*> cameras;  // creation order of their enabling
};

Camera* lowest_depth(const Scene& scene, bool tagged_only) {
    Camera* best = nullptr;
    const CameraRegistry* registry = scene.find_system<CameraRegistry>();
    if (!registry) return nullptr;
    for (Camera* c : registry->cameras) {
        if (!c->is_active_and_enabled()) continue;
        if (tagged_only && !c->compare_tag(Camera::kMainCameraTag)) continue;
        // The strict comparison keeps the earlier entry on a tie: depths 1, 0, 0 pick the second
        // camera.
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

}  // namespace

void Camera::on_enable() {
    // A camera enabled again goes to the end of the list, so it then loses ties against cameras of
    // the same depth that stayed enabled.
    scene().system<CameraRegistry>().cameras.push_back(this);
}

void Camera::on_disable() {
    std::erase(scene().system<CameraRegistry>().cameras, this);
}

Camera* Camera::main(const Scene& scene) {
    // Two passes, so a tagged camera wins even over an untagged one of lower depth.
    if (Camera* tagged = lowest_depth(scene, true)) return tagged;
    return lowest_depth(scene, false);
}

bool Camera::is_main() const {
    return main(scene()) == this;
}

void Camera::set_field_of_view(float degrees) {
    if (std::isnan(degrees)) {
        log("Camera '", name(), "': field of view NaN ignored, kept ", fov_);
        return;
    }
    fov_ = clamp(degrees, 1.0f, 179.0f);
}

void Camera::set_near_clip_plane(float distance) {
    // Written as negated comparisons so that NaN is refused too. Order matters when moving both
    // planes outwards: from 0.3 and 1000, a near of 2000 is refused until far has been raised
    // beyond it.
    if (!(distance > 0.0f) || !(distance < far_)) {
        log("Camera '", name(), "': near clip ", distance, " must be in (0, far); kept ", near_);
        return;
    }
    near_ = distance;
}

void Camera::set_far_clip_plane(float distance) {
    // Infinity would pass the first test, but the projection matrix needs a finite far plane.
    if (!(distance > near_) || !std::isfinite(distance)) {
        log("Camera '", name(), "': far clip ", distance, " must be beyond near; kept ", far_);
        return;
    }
    far_ = distance;
}

glm::vec2 Camera::pixel_size() const {
    const Application& app = scene().engine().application();
    return {static_cast<float>(app.screen_width()), static_cast<float>(app.screen_height())};
}

float Camera::aspect() const {
    glm::vec2 px = pixel_size();
    // A screen of zero height yields 1 instead of a division by zero.
    return px.y > 0.0f ? px.x / px.y : 1.0f;
}

glm::vec3 Camera::unit_plane_point(glm::vec2 viewport) const {
    // Half the view's height at distance 1. With a 90 degree field of view and aspect 2, viewport
    // (1, 1) gives (2, 1, 1) and the centre (0.5, 0.5) gives (0, 0, 1).
    float tan_half = std::tan(fov_ * 0.5f * kDeg2Rad);
    return {(viewport.x * 2.0f - 1.0f) * tan_half * aspect(), (viewport.y * 2.0f - 1.0f) * tan_half,
            1.0f};
}

Ray Camera::viewport_point_to_ray(glm::vec3 viewport) const {
    glm::vec3 p = unit_plane_point(glm::vec2(viewport));
    glm::quat rot = transform().rotation();
    // p has z = 1, so p * near_ lies exactly on the near plane. Only the direction is normalized;
    // normalizing p first would put the origin on a sphere instead.
    return {transform().position() + rot * (p * near_), glm::normalize(rot * p)};
}

Ray Camera::screen_point_to_ray(glm::vec2 pixels) const {
    return viewport_point_to_ray(glm::vec3(pixels / pixel_size(), 0.0f));
}

glm::vec3 Camera::world_to_viewport_point(glm::vec3 world) const {
    // The conjugate undoes the rotation because the quaternion has unit length.
    glm::vec3 local = glm::conjugate(transform().rotation()) * (world - transform().position());
    // A point in the camera's plane has no projection; treat it as just in front.
    float z = std::abs(local.z) < 1e-7f ? std::copysign(1e-7f, local.z) : local.z;
    float tan_half = std::tan(fov_ * 0.5f * kDeg2Rad);
    // The inverse of unit_plane_point: at 90 degrees and aspect 1, local (1, 0, 2) gives (0.75,
    // 0.5, 2). Behind the camera z is negative and x and y come out mirrored, so callers must
    // check the sign of the returned z.
    return {local.x / (z * tan_half * aspect()) * 0.5f + 0.5f,
            local.y / (z * tan_half) * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::world_to_screen_point(glm::vec3 world) const {
    glm::vec3 v = world_to_viewport_point(world);
    glm::vec2 px = pixel_size();
    return {v.x * px.x, v.y * px.y, v.z};
}

glm::vec3 Camera::viewport_to_world_point(glm::vec3 viewport) const {
    // Scaling a point with z = 1 makes viewport.z the depth along the forward axis, not the length
    // of the ray.
    glm::vec3 p = unit_plane_point(glm::vec2(viewport)) * viewport.z;
    return transform().position() + transform().rotation() * p;
}

glm::vec3 Camera::screen_to_world_point(glm::vec3 screen) const {
    return viewport_to_world_point(glm::vec3(glm::vec2(screen) / pixel_size(), screen.z));
}

glm::mat4 Camera::world_to_camera_matrix() const {
    // Built from position and rotation alone, so the object's scale does not enter the view.
    glm::mat4 camera_to_world = glm::translate(glm::mat4(1.0f), transform().position()) *
                                glm::mat4_cast(transform().rotation());
    return glm::inverse(camera_to_world);
}

glm::mat4 Camera::projection_matrix() const {
    return glm::perspectiveLH_NO(fov_ * kDeg2Rad, aspect(), near_, far_);
}

}  // namespace sp
