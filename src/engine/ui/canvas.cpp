/*
 * Finds the outermost canvas above a component and derives sizes from it. Nested canvases share
 * the root's scale, so size() agrees throughout one tree.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_scaler.h"

namespace sp {

namespace {

const Canvas* canvas_above(const Canvas& c) {
    // The search starts at the parent, or the canvas would find itself and root_canvas() would
    // never end.
    const Transform* parent = c.transform().parent();
    return parent ? parent->game_object().get_component_in_parent<Canvas>(true) : nullptr;
}

}  // namespace

bool Canvas::is_root() const {
    return canvas_above(*this) == nullptr;
}

const Canvas& Canvas::root_canvas() const {
    const Canvas* c = this;
    while (const Canvas* above = canvas_above(*c))
        c = above;
    return *c;
}

Canvas& Canvas::root_canvas() {
    return const_cast<Canvas&>(static_cast<const Canvas&>(*this).root_canvas());
}

float Canvas::scale_factor() const {
    const Canvas& root = root_canvas();
    const auto* scaler = root.get_component<CanvasScaler>();
    return scaler ? scaler->scale_factor() : 1.0f;
}

glm::vec2 Canvas::screen_size() const {
    const Application& app = scene().engine().application();
    return {static_cast<float>(app.screen_width()), static_cast<float>(app.screen_height())};
}

glm::vec2 Canvas::size() const {
    // The factor is pixels per unit: 1600 pixels at scale 2 are 800 units.
    return screen_size() / scale_factor();
}

}  // namespace sp
