#pragma once
// Draws the 3D world for every enabled camera in depth order: the first camera clears to
// its sky, later ones (the weapon camera) only clear depth, so they draw over the world.
// One directional light with a shadow map, hemisphere ambient and distance fog; shapes are
// drawn instanced, one draw per shape and pass.
#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "render/frame_stats.h"
#include "render/gl_objects.h"

namespace sp {
class Camera;
}

namespace sp::render {

class SceneGather;
struct GatheredCamera;
struct MeshData;

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 size;   // the visual's size; w: 1 for emissive (unlit) instances
    glm::vec4 color;  // linear colour and opacity
};

// An effect billboard: a glow (flash, spark, blast) or a soft puff (dust, blood, splash).
struct Particle {
    glm::vec4 centre_size;  // world centre, diameter
    glm::vec4 color;
};

// A run of instances in the frame's instance buffer drawn with one shape.
struct InstanceRange {
    int shape = 0;
    int first = 0;
    int count = 0;
};

class WorldRenderer {
  public:
    static constexpr int kShapeCount = 3;  // box, sphere, capsule

    WorldRenderer();
    void draw(const SceneGather& scene, glm::ivec2 size, FrameStats& stats);

    // The view-projection of the last drawn first camera (effects and tests project with it).
    const glm::mat4& world_view_proj() const { return world_view_proj_; }

  private:
    struct ShapeMesh {
        GlVertexArray vao;
        GlBuffer vertices;
        GlBuffer indices;
        int index_count = 0;
    };
    struct CameraPass {
        const GatheredCamera* camera;
        std::vector<InstanceRange> opaque;
        std::vector<InstanceRange> transparent;
        InstanceRange puffs;  // shape unused: runs of the particle buffer
        InstanceRange glows;
    };

    void upload_shape(int shape, const MeshData& data);
    void build_instances(const SceneGather& scene);
    void add_ranges(const SceneGather& scene, uint32_t mask, bool shadow_casters_only,
                    std::vector<InstanceRange>& opaque, CameraPass* pass);
    void draw_particles(const CameraPass& pass, const glm::mat4& view_proj, FrameStats& stats);
    void upload_instances();
    void draw_ranges(const std::vector<InstanceRange>& ranges, GLint shape_uniform,
                     FrameStats& stats);
    void set_sun(const SceneGather& scene);
    void shadow_pass(const SceneGather& scene, FrameStats& stats);
    void draw_camera(const CameraPass& pass, bool first, glm::ivec2 size, FrameStats& stats);
    void draw_sky(const glm::mat4& view_proj, const Camera& camera, FrameStats& stats);

    Program mesh_program_;
    Program shadow_program_;
    Program sky_program_;
    Program particle_program_;
    GlVertexArray particle_vao_;
    GlBuffer particle_buffer_;
    size_t particle_capacity_ = 0;
    std::vector<Particle> particles_;
    std::vector<Particle> scratch_puffs_;
    std::vector<Particle> scratch_glows_;
    std::array<ShapeMesh, kShapeCount> shapes_;
    GlVertexArray empty_vao_;
    GlBuffer instance_buffer_;
    size_t instance_capacity_ = 0;
    std::vector<MeshInstance> instances_;
    std::array<std::vector<MeshInstance>, kShapeCount> scratch_;
    std::array<std::vector<MeshInstance>, kShapeCount> scratch_transparent_;
    std::vector<CameraPass> passes_;
    std::vector<InstanceRange> shadow_ranges_;

    GlTexture shadow_map_;
    GlFramebuffer shadow_fbo_;
    int shadow_size_ = 2048;
    glm::mat4 light_view_proj_{1.0f};
    glm::vec3 sun_direction_{0.3f, 0.8f, 0.2f};  // towards the light
    glm::vec3 sun_color_{1.0f};
    bool has_sun_ = false;
    bool sun_shadows_ = false;
    glm::mat4 world_view_proj_{1.0f};
};

}  // namespace sp::render
