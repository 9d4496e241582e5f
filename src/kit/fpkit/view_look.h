#pragma once
// The first-person kit's view look: the pitch of the view camera, turned by "Mouse Y" and
// clamped, plus a yaw offset from the body that only the aim assist sets. Both angles live
// here and are written to the object's local rotation, so everything that turns the view
// (look input, camera kicks, the aim assist) goes through one state and the view and the
// shots fired from it always agree. Kicks of a CameraRecoil on the same object raise the
// pitch on the frame they happen.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/shooter/camera_recoil.h"

namespace sp::fpkit {

class ViewLook : public Component {
  public:
    std::string vertical_axis = "Mouse Y";
    float sensitivity = 3.0f;  // degrees of pitch per unit of the axis
    // When set, read every frame instead of `sensitivity` (the game's saved setting).
    std::function<float()> sensitivity_source;
    float minimum_pitch = -85.0f;  // degrees, negative looks down
    float maximum_pitch = 85.0f;
    bool invert = false;
    bool input_enabled = true;  // false: the axis is not read (cutscenes)

    float pitch() const { return pitch_; }  // degrees, positive looks up
    float yaw() const { return yaw_; }      // degrees from the body's forward, positive right
    // Sets both angles (pitch clamped, non-finite values ignored) and turns the view at once.
    void set_angles(float pitch, float yaw);
    // Points the view at a world point through the two angles.
    void look_at(glm::vec3 point);
    // Raises the pitch by `degrees` (clamped) and turns the view at once.
    void add_pitch(float degrees);

  protected:
    void awake() override;
    void late_update() override;

  private:
    void apply();

    float pitch_ = 0.0f;
    float yaw_ = 0.0f;
    Ref<shooter::CameraRecoil> recoil_;
};

}  // namespace sp::fpkit
