#pragma once
// What the renderer draws for an object: a primitive shape or a named model, sized and
// coloured, centred at `center` in the object's local space (scaled by its Transform).
// Box size is the full extents; a sphere's diameter is size.x; a capsule's is size.x with
// total height size.y, along the local Y axis.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {

enum class MeshShape { Box, Sphere, Capsule, Model };

class MeshVisual : public Component {
  public:
    MeshVisual() = default;
    explicit MeshVisual(MeshShape s, glm::vec3 extent = glm::vec3(1.0f),
                        glm::vec4 tint = glm::vec4(1.0f))
        : shape(s), size(extent), color(tint) {}

    MeshShape shape = MeshShape::Box;
    std::string model;    // for MeshShape::Model: the model's name in the content files
    std::string texture;  // optional; empty: plain colour
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    bool visible = true;
    bool cast_shadows = true;

    // Drawn this frame: visible, enabled, on an active object, and a model named if needed.
    bool drawn() const {
        return visible && is_active_and_enabled() && (shape != MeshShape::Model || !model.empty());
    }
};

}  // namespace sp
