#pragma once
// A perspective view from the object's position along its forward axis (+Z; right +X, up +Y),
// rendering to the whole screen. The renderer draws enabled cameras in ascending depth.
//
// Viewport points are 0..1 across the screen from the bottom-left corner; screen points are
// pixels from the bottom-left corner; in both, z is the distance in front of the camera along
// its forward axis. The screen size is the engine's Application screen size.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/scene3d/ray.h"

namespace sp {

class Camera : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float depth = 0.0f;
    uint32_t culling_mask = 0xFFFFFFFFu;
    glm::vec4 background_color{0.19f, 0.30f, 0.47f, 1.0f};

    // The scene's main camera: the enabled camera on an active object tagged "MainCamera",
    // else any enabled camera; the lowest depth wins, then creation order. nullptr if none.
    static Camera* main(const Scene& scene);
    bool is_main() const;

    // Vertical field of view in degrees, kept within [1, 179].
    float field_of_view() const { return fov_; }
    void set_field_of_view(float degrees);
    // Near > 0 and far > near; a setting that breaks this logs and is ignored.
    float near_clip_plane() const { return near_; }
    float far_clip_plane() const { return far_; }
    void set_near_clip_plane(float distance);
    void set_far_clip_plane(float distance);

    float aspect() const;  // screen width / height
    glm::vec2 pixel_size() const;

    // Rays start on the near plane and have unit directions.
    Ray viewport_point_to_ray(glm::vec3 viewport) const;
    Ray screen_point_to_ray(glm::vec2 pixels) const;
    glm::vec3 world_to_viewport_point(glm::vec3 world) const;
    glm::vec3 world_to_screen_point(glm::vec3 world) const;
    // The world point at viewport (x, y) and distance z in front of the camera.
    glm::vec3 viewport_to_world_point(glm::vec3 viewport) const;
    glm::vec3 screen_to_world_point(glm::vec3 screen) const;

    // For the renderer: world to camera (camera looks along +Z), and camera to OpenGL clip
    // space (-1..1 depth).
    glm::mat4 world_to_camera_matrix() const;
    glm::mat4 projection_matrix() const;

  protected:
    void on_enable() override;
    void on_disable() override;

  private:
    // Camera-space point at viewport (x, y), on the plane z = 1.
    glm::vec3 unit_plane_point(glm::vec2 viewport) const;

    float fov_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
};

}  // namespace sp
