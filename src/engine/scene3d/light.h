#pragma once
// A light for the renderer. Directional lights shine along the object's forward axis; point
// and spot lights reach `range` from the object's position.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spot_angle = 30.0f;  // full cone angle in degrees
    LightShadows shadows = LightShadows::None;
    uint32_t culling_mask = 0xFFFFFFFFu;

    // Lights the scene at all: enabled, on an active object, positive intensity.
    bool shines() const { return is_active_and_enabled() && intensity > 0.0f; }
};

}  // namespace sp
