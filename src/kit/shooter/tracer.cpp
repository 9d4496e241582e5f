/*
 * Draws a shot as one stretched box taken from the scene's effect pool. A single static template
 * describes the object, reserve_tracers fills the pool from it ahead of time, and spawn_tracer
 * takes a copy and fits it to the shot's line.
 */
#include "kit/shooter/tracer.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "engine/scene3d/mesh_visual.h"
#include "kit/shooter/effect_pool.h"
#include "kit/shooter/hit_scan.h"

namespace sp::shooter {

namespace {
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One template for every scene's pool of tracers; each shot sizes and colours its copy.
const Prefab& tracer_template() {
    static const Prefab prefab("Tracer", [](GameObject& root) {
        root.set_name("Tracer");
        root.set_layer(kIgnoreRaycastLayer);
        root.add_component<Tracer>();
        root.add_component<MeshVisual>(MeshShape::Box).cast_shadows = false;
    });
    return prefab;
}
}  // namespace

void reserve_tracers(Scene& scene, int count) {
    scene.system<EffectPool>().reserve(tracer_template(), count);
}

GameObject* spawn_tracer(Scene& scene, glm::vec3 from, glm::vec3 to, const TracerStyle& style) {
    if (!style.enabled || !finite(from) || !finite(to)) return nullptr;
    const glm::vec3 line = to - from;
    // The midpoint and a z size equal to the length make the box span the line: (0, 0, 0) to (0,
    // 0, 10) gives position (0, 0, 5) and length 10.
    GameObject& go = scene.system<EffectPool>().take(tracer_template(), (from + to) * 0.5f,
                                                     rotation_along(line), nullptr, style.lifetime);
    // A pooled copy may still hold an earlier shot's values, so both ends, the size and the colour
    // are written on every take.
    auto* tracer = go.get_component<Tracer>();
    tracer->from = from;
    tracer->to = to;
    auto* visual = go.get_component<MeshVisual>();
    visual->size = glm::vec3(style.width, style.width, glm::length(line));
    visual->color = style.color;
    return &go;
}

}  // namespace sp::shooter
