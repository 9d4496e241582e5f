#pragma once
// One walk over the active objects of a scene per frame: world matrices (with the animation
// pose offsets the clips add), and the meshes, lights and cameras to draw. The lists keep
// their storage from frame to frame.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace sp {
class Scene;
class GameObject;
class MeshVisual;
class Light;
class Camera;
class Canvas;
}  // namespace sp

namespace sp::render {

struct GatheredMesh {
    const MeshVisual* visual;
    glm::mat4 world;
    uint32_t layer_bit;
};

struct GatheredLight {
    const Light* light;
    glm::vec3 position;
    glm::vec3 direction;  // forward axis, unit
};

struct GatheredCamera {
    const Camera* camera;
    glm::vec3 position;
    glm::mat4 view;  // world to camera, the camera looking along +Z
};

class SceneGather {
  public:
    void gather(const Scene& scene);

    std::vector<GatheredMesh> meshes;
    std::vector<GatheredLight> lights;
    std::vector<GatheredCamera> cameras;  // ascending depth, then creation order
    std::vector<const Canvas*> canvases;  // root canvases by sort order, then creation order

  private:
    void visit(const GameObject& go, const glm::mat4& parent_world);
};

}  // namespace sp::render
