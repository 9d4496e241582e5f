#pragma once
// Draws a scene as its cameras and canvases show it, into the current OpenGL context.
// Needs a live context (a Window); throws RenderError when its shaders do not build.
#include <string>

#include <glm/glm.hpp>

#include "render/canvas_renderer.h"
#include "render/frame_stats.h"
#include "render/scene_gather.h"
#include "render/world_renderer.h"

namespace sp {
class Scene;
}

namespace sp::render {

class Renderer {
  public:
    Renderer();

    // Draws one frame at `size` drawable pixels; nothing (and no GL call) for an empty size.
    FrameStats draw(const Scene& scene, glm::ivec2 size);
    const FrameStats& last_stats() const { return stats_; }
    const SceneGather& gathered() const { return gather_; }
    const CanvasRenderer& canvases() const { return canvases_; }

  private:
    SceneGather gather_;
    WorldRenderer world_;
    CanvasRenderer canvases_;
    FrameStats stats_;
};

}  // namespace sp::render
