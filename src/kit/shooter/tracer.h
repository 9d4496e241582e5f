#pragma once
// A shot's tracer: a short-lived object holding the line from the muzzle to the hit point. It
// carries a thin box visual along the line, so the renderer draws it without knowing tracers.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {
class Scene;
class GameObject;
}  // namespace sp

namespace sp::shooter {

struct TracerStyle {
    bool enabled = true;
    float lifetime = 0.05f;  // seconds of scaled time before the tracer removes itself
    float width = 0.02f;
    glm::vec4 color{1.0f, 0.9f, 0.6f, 1.0f};
};

class Tracer : public Component {
  public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
};

// Shows a tracer (a pooled copy) from `from` to `to` for style.lifetime; nullptr when the
// style is disabled or a point is not finite.
GameObject* spawn_tracer(Scene& scene, glm::vec3 from, glm::vec3 to, const TracerStyle& style);
// Builds that many hidden tracers for the scene's shots.
void reserve_tracers(Scene& scene, int count);

}  // namespace sp::shooter
