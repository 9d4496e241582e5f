/*
 * Draws one frame: gathers the scene, draws the world or a plain clear, then lays the canvases on
 * top, with stats_ counting this call alone.
 */
#include "render/renderer.h"

#include <epoxy/gl.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace sp::render {

Renderer::Renderer() = default;

FrameStats Renderer::draw(const Scene& scene, glm::ivec2 size) {
    stats_ = {};
    // An empty window gets zeroed stats and no GL calls.
    if (size.x <= 0 || size.y <= 0) return stats_;
    gather_.gather(scene);
    glViewport(0, 0, size.x, size.y);
    if (gather_.cameras.empty()) {
        // Nothing looks at the world: a plain backdrop under the canvases.
        glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        world_.draw(gather_, size, stats_);
    }
    // Comes last so that the interface covers the world.
    canvases_.draw(gather_.canvases, size, scene.engine().time().unscaled_time(), stats_);
    return stats_;
}

}  // namespace sp::render
