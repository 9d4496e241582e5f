// Turning the gathered meshes into the frame's instance buffer: one run per camera, shape
// and pass, opaque before transparent.
#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_visual.h"
#include "render/scene_gather.h"
#include "render/world_renderer.h"

namespace sp::render {

namespace {

// The result indexes shapes_ and the scratch arrays, so it must match the slots that the
// WorldRenderer constructor fills through upload_shape().
int shape_index(MeshShape shape) {
    switch (shape) {
        case MeshShape::Sphere:
            return 1;
        case MeshShape::Capsule:
            return 2;
        default:
            return 0;  // boxes, and named models until they have their own parts
    }
}

enum class Look { Mesh, Glow, Puff };

// The content makes its effects of see-through spheres that cast no shadow: bright ones
// are light (muzzle flashes, sparks, blasts), the others dust, blood and splashes.
Look look_of(const MeshVisual& v) {
    // An opacity of 0.999 or more counts as solid, the same limit that add_ranges() uses to tell
    // see-through meshes apart.
    if (v.cast_shadows || v.shape != MeshShape::Sphere || v.color.w >= 0.999f) return Look::Mesh;
    // The brightest channel decides: (0.9, 0.4, 0.1) is a glow, (0.5, 0.4, 0.3) a puff.
    return std::max({v.color.x, v.color.y, v.color.z}) > 0.85f ? Look::Glow : Look::Puff;
}

// Thin shadowless bright boxes (tracers) shine instead of taking light.
bool shines(const MeshVisual& v) {
    if (v.cast_shadows || v.shape != MeshShape::Box) return false;
    const float thinnest = std::min({v.size.x, v.size.y, v.size.z});
    // A box 0.03 thick coloured (1.0, 0.9, 0.4) sums to 2.3 and shines; at (0.6, 0.6, 0.6) the sum
    // is 1.8 and it is lit normally.
    return thinnest <= 0.05f && v.color.x + v.color.y + v.color.z > 2.0f;
}

MeshInstance instance_of(const GatheredMesh& m) {
    const MeshVisual& v = *m.visual;
    glm::mat4 model = m.world;
    // Translating on the right applies the offset in the mesh's own space, so it turns and scales
    // with the world matrix.
    if (v.center != glm::vec3(0.0f)) model = glm::translate(model, v.center);
    return {model, glm::vec4(v.size, shines(v) ? 1.0f : 0.0f), v.color};
}

Particle particle_of(const GatheredMesh& m) {
    const MeshVisual& v = *m.visual;
    const glm::vec3 centre = glm::vec3(m.world * glm::vec4(v.center, 1.0f));
    // The scale is the length of the matrix's x column, so a non-uniform scale is judged by x
    // alone. A size of 0.5 under a scale of 2 gives a diameter of 1.
    const float scale = glm::length(glm::vec3(m.world[0]));
    return {glm::vec4(centre, v.size.x * scale), v.color};
}

void append(std::vector<MeshInstance>& all, std::vector<MeshInstance>& run, int shape,
            std::vector<InstanceRange>& out) {
    if (run.empty()) return;
    // The start is recorded before the run is copied in: with 5 instances present, a run of 3
    // becomes first 5, count 3. Empty runs return above, so no range has a zero count.
    out.push_back({shape, static_cast<int>(all.size()), static_cast<int>(run.size())});
    all.insert(all.end(), run.begin(), run.end());
    run.clear();
}

}  // namespace

// Sorts the visible meshes into scratch lists by shape, then flushes each list as one contiguous
// run. The scratch lists are shared between calls and must be empty on entry; the flushes below
// clear every list this call can have filled. A null pass means the shadow pass, which collects
// neither transparent shapes nor particles.
void WorldRenderer::add_ranges(const SceneGather& scene, uint32_t mask, bool shadow_casters_only,
                               std::vector<InstanceRange>& opaque, CameraPass* pass) {
    std::vector<InstanceRange>* transparent = pass ? &pass->transparent : nullptr;
    for (const GatheredMesh& m : scene.meshes) {
        if (!(m.layer_bit & mask)) continue;
        if (shadow_casters_only && !m.visual->cast_shadows) continue;
        if (const Look look = look_of(*m.visual); look != Look::Mesh) {
            if (pass)
                (look == Look::Glow ? scratch_glows_ : scratch_puffs_).push_back(particle_of(m));
            continue;
        }
        const int shape = shape_index(m.visual->shape);
        const bool see_through = m.visual->color.w < 0.999f;
        // A see-through mesh may still have cast_shadows set, but it is left out of the shadow
        // map, which can only store full blockers.
        if (see_through && shadow_casters_only) continue;
        (see_through && transparent ? scratch_transparent_ : scratch_)[shape].push_back(
            instance_of(m));
    }
    for (int s = 0; s < kShapeCount; ++s) {
        append(instances_, scratch_[s], s, opaque);
        if (transparent) append(instances_, scratch_transparent_[s], s, *transparent);
    }
    if (!pass) return;
    // Moves one scratch list to the end of particles_ and returns where it landed. Unlike append()
    // it also returns empty ranges, which draw_particles() skips.
    auto take = [this](std::vector<Particle>& run) {
        InstanceRange r{0, static_cast<int>(particles_.size()), static_cast<int>(run.size())};
        particles_.insert(particles_.end(), run.begin(), run.end());
        run.clear();
        return r;
    };
    pass->puffs = take(scratch_puffs_);
    pass->glows = take(scratch_glows_);
}

// Reads sun_shadows_, so set_sun() must have run for this scene. The passes keep pointers into
// scene.cameras, which therefore has to stay unchanged until drawing is done.
void WorldRenderer::build_instances(const SceneGather& scene) {
    instances_.clear();
    particles_.clear();
    passes_.resize(scene.cameras.size());
    for (size_t i = 0; i < scene.cameras.size(); ++i) {
        CameraPass& pass = passes_[i];
        pass.camera = &scene.cameras[i];
        pass.opaque.clear();
        pass.transparent.clear();
        add_ranges(scene, pass.camera->camera->culling_mask, false, pass.opaque, &pass);
    }
    shadow_ranges_.clear();
    if (sun_shadows_ && !scene.cameras.empty())
        add_ranges(scene, scene.cameras.front().camera->culling_mask, true, shadow_ranges_,
                   nullptr);
}

void WorldRenderer::upload_instances() {
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_.id());
    const size_t bytes = instances_.size() * sizeof(MeshInstance);
    if (bytes > instance_capacity_) {
        // At least doubling keeps reallocations rare: from 1000 bytes, a need of 1500 grows the
        // buffer to 2000, and a need of 5000 to 5000.
        instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
    if (particles_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_.id());
    const size_t particle_bytes = particles_.size() * sizeof(Particle);
    if (particle_bytes > particle_capacity_) particle_capacity_ = particle_bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particle_capacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(particle_bytes), particles_.data());
}

void WorldRenderer::draw_ranges(const std::vector<InstanceRange>& ranges, GLint shape_uniform,
                                FrameStats& stats) {
    for (const InstanceRange& r : ranges) {
        const ShapeMesh& mesh = shapes_[static_cast<size_t>(r.shape)];
        glBindVertexArray(mesh.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_.id());
        // OpenGL 3.3 has no base instance for draws, so a range is selected by pointing the
        // attributes at its first instance. Attributes 3 to 6 are the matrix columns, 7 the size
        // and 8 the colour. With 96 bytes per instance, first 5 starts at byte 480 and its size at
        // 544.
        const auto base = static_cast<size_t>(r.first) * sizeof(MeshInstance);
        for (GLuint a = 0; a < 6; ++a) {
            glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<const void*>(base + a * sizeof(glm::vec4)));
        }
        glUniform1i(shape_uniform, r.shape);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_SHORT, nullptr,
                                r.count);
        // Three indices make a triangle, so 36 indices drawn for 10 instances count as 120
        // triangles.
        stats.add_draw(static_cast<int64_t>(mesh.index_count / 3) * r.count);
        stats.instances += r.count;
    }
}

}  // namespace sp::render
