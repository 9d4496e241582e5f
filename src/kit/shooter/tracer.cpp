#include "kit/shooter/tracer.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "engine/scene3d/mesh_visual.h"
#include "kit/shooter/hit_scan.h"

namespace sp::shooter {

namespace {
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

GameObject* spawn_tracer(Scene& scene, glm::vec3 from, glm::vec3 to, const TracerStyle& style) {
    if (!style.enabled || !finite(from) || !finite(to)) return nullptr;
    GameObject& go = scene.create("Tracer");
    go.set_layer(kIgnoreRaycastLayer);
    glm::vec3 line = to - from;
    go.transform().set_position_and_rotation((from + to) * 0.5f, rotation_along(line));
    auto& tracer = go.add_component<Tracer>();
    tracer.from = from;
    tracer.to = to;
    auto& visual = go.add_component<MeshVisual>(
        MeshShape::Box, glm::vec3(style.width, style.width, glm::length(line)), style.color);
    visual.cast_shadows = false;
    scene.destroy(go, style.lifetime);
    return &go;
}

}  // namespace sp::shooter
