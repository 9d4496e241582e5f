/*
 * Flattens a scene's object tree into the draw lists. gather() empties the lists and starts
 * visit() at each live root; visit() multiplies its own matrix onto its parent's and recurses, so
 * parents are finished before their children. Cameras and canvases are sorted only after the walk,
 * while meshes and lights stay in walk order. The entries hold plain pointers to the scene's
 * components, so they are good only while those components live.
 */
#include "render/scene_gather.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/ui/canvas.h"
#include "engine/util/mathf.h"

namespace sp::render {

namespace {

// The clip's position offset is added before the matrix is built, so it moves along the parent's
// axes. The euler offset is multiplied on the right and so turns about the object's own axes. A
// missing or disabled animation leaves the transform as it is.
glm::mat4 local_matrix(const Transform& t, const Animation* animation) {
    glm::vec3 position = t.local_position();
    glm::quat rotation = t.local_rotation();
    if (animation && animation->is_active_and_enabled()) {
        const ClipPose pose = animation->pose();
        position += pose.position_offset;
        if (pose.euler_offset != glm::vec3(0.0f))
            rotation = rotation * euler_to_quat(pose.euler_offset);
    }
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), t.local_scale());
}

glm::mat4 rigid_inverse(const glm::mat4& world) {
    // Cameras ignore scale: rebuild a pure rotation and translation before inverting.
    glm::vec3 x = glm::normalize(glm::vec3(world[0]));
    // Each axis is divided by its own length: a column (0, 2, 0) from a scale of 2 becomes (0, 1,
    // 0). The translation column is kept, so the camera stays where its scaled parents put it.
    glm::vec3 y = glm::normalize(glm::vec3(world[1]));
    glm::vec3 z = glm::normalize(glm::vec3(world[2]));
    glm::mat4 rigid(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), world[3]);
    return glm::inverse(rigid);
}

}  // namespace

void SceneGather::gather(const Scene& scene) {
    meshes.clear();
    lights.clear();
    cameras.clear();
    canvases.clear();
    for (const auto& go : scene.objects())
        if (!go->transform().parent() && go->active_in_hierarchy() && !go->destroying())
            visit(*go, glm::mat4(1.0f));
    // Stable, so cameras of equal depth keep the order of the walk.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const GatheredCamera& a, const GatheredCamera& b) {
                         return a.camera->depth < b.camera->depth;
                     });
    // The instance id breaks ties, so canvases with the same sort order do not swap places between
    // frames.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
        return a->instance_id() < b->instance_id();
    });
}

void SceneGather::visit(const GameObject& go, const glm::mat4& parent_world) {
    const Animation* animation = nullptr;
    // This needs its own pass: the world matrix must include the pose before any component below
    // is stored with it. With several animations on one object the last one counts.
    for (const auto& c : go.components())
        if (auto* a = dynamic_cast<const Animation*>(c.get())) animation = a;
    const glm::mat4 world = parent_world * local_matrix(go.transform(), animation);
    // The mask keeps the shift within 0..31, so layer 33 gives bit 1.
    const uint32_t layer_bit = 1u << (static_cast<unsigned>(go.layer()) & 31u);
    for (const auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* mesh = dynamic_cast<const MeshVisual*>(c.get())) {
            if (mesh->drawn()) meshes.push_back({mesh, world, layer_bit});
        } else if (auto* light = dynamic_cast<const Light*>(c.get())) {
            // Column 2 is the forward axis and still carries the scale, hence the normalize.
            if (light->shines())
                lights.push_back({light, glm::vec3(world[3]), glm::normalize(glm::vec3(world[2]))});
        } else if (auto* camera = dynamic_cast<const Camera*>(c.get())) {
            cameras.push_back({camera, glm::vec3(world[3]), rigid_inverse(world)});
        } else if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) {
            if (canvas->is_root()) canvases.push_back(canvas);
        }
    }
    // Children inherit the animated matrix, and an inactive child drops its whole subtree.
    for (const Transform* child : go.transform().children()) {
        const GameObject& next = child->game_object();
        if (next.active_in_hierarchy() && !next.destroying()) visit(next, world);
    }
}

}  // namespace sp::render
