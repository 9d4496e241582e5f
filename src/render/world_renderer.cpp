/*
 * Creates the shader programs, shape meshes and shadow map once, then draws gathered scenes with
 * them. In draw(), set_sun() decides whether shadows are wanted, build_instances() relies on that
 * to sort meshes into ranges, and upload_instances() must fill the buffers before anything is
 * drawn from them. The shadow pass then leaves a depth texture and a light matrix for the camera
 * passes to read. Steps that change blending, depth writes or culling put them back, because the
 * following steps count on it. Construction and drawing need a current OpenGL context.
 */
#include "render/world_renderer.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "render/mesh_shaders.h"
#include "render/particle_shaders.h"
#include "render/render_error.h"
#include "render/scene_gather.h"
#include "render/shape_meshes.h"

namespace sp::render {

namespace {

constexpr float kShadowHalfExtent = 48.0f;  // metres around the view: a whole map
constexpr float kShadowDepth = 300.0f;
constexpr float kFogDensity = 0.0085f;

glm::vec3 rgb(const glm::vec4& c) {
    return glm::vec3(c);
}

void set_vec3(GLint location, glm::vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// glm stores matrices by column, as OpenGL expects, so no transpose is asked for.
void set_mat4(GLint location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

struct SkyColors {
    glm::vec3 zenith;
    glm::vec3 horizon;
    glm::vec3 ground;
};

// The camera's background colour is the sky overhead; the horizon is a paler, hazier blend.
SkyColors sky_colors(const Camera& camera) {
    const glm::vec3 zenith = rgb(camera.background_color);
    // The horizon is 40% zenith and 60% pale grey: a zenith of (0.2, 0.4, 0.8) gives about (0.60,
    // 0.69, 0.86). The ground is that same colour darkened to 55%.
    const glm::vec3 horizon = glm::mix(zenith, glm::vec3(0.86f, 0.88f, 0.9f), 0.6f);
    return {zenith, horizon, horizon * 0.55f};
}

}  // namespace

WorldRenderer::WorldRenderer()
    : mesh_program_("world", shaders::kMeshVertex, shaders::kMeshFragment),
      shadow_program_("shadow", shaders::kMeshVertex, shaders::kShadowFragment),
      sky_program_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      particle_program_("particles", shaders::kParticleVertex, shaders::kParticleFragment),
      particle_vao_(make_vertex_array()),
      particle_buffer_(make_buffer()),
      empty_vao_(make_vertex_array()),
      instance_buffer_(make_buffer()) {
    // The slot numbers must agree with shape_index(). instance_buffer_ already exists here, which
    // upload_shape() needs in order to bind it.
    upload_shape(0, box_mesh());
    upload_shape(1, sphere_mesh(20, 12));
    upload_shape(2, capsule_mesh(16, 10));
    glBindVertexArray(particle_vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_.id());
    // Both attributes advance once per particle, so the four corners of a billboard see the same
    // values. Their pointers are set in draw_particles(), where the start of each run is known.
    for (GLuint a = 0; a < 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    shadow_map_ = make_texture();
    glBindTexture(GL_TEXTURE_2D, shadow_map_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow_size_, shadow_size_, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns the result of testing a reference depth against the
    // stored one instead of the depth itself. It passes where the reference is no farther than the
    // nearest caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadow_fbo_ = make_framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_.id(), 0);
    // There is no colour attachment, and in OpenGL 3.3 the framebuffer would be incomplete if a
    // draw or read buffer still named one.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The default framebuffer is bound again before the check can throw.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) throw RenderError("the shadow map's framebuffer is not complete");
}

void WorldRenderer::upload_shape(int shape, const MeshData& data) {
    ShapeMesh& mesh = shapes_[static_cast<size_t>(shape)];
    mesh.vao = make_vertex_array();
    mesh.vertices = make_buffer();
    mesh.indices = make_buffer();
    mesh.index_count = static_cast<int>(data.indices.size());
    // The vertex array records the index buffer binding and the attribute setup, so it must stay
    // bound until the end of this method.
    glBindVertexArray(mesh.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.id());
    // The 16-bit indices match GL_UNSIGNED_SHORT in draw_ranges() and limit a shape to 65536
    // vertices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, side)));
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_.id());
    // Only the enables and the per-instance divisors are set here; draw_ranges() sets the pointers
    // for each range before it draws.
    for (GLuint a = 3; a < 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

// Takes the first directional light as the sun and ignores further ones. The flags are reset
// first, so a light that vanished since the last frame leaves neither sun nor shadows behind.
void WorldRenderer::set_sun(const SceneGather& scene) {
    has_sun_ = false;
    sun_shadows_ = false;
    for (const GatheredLight& l : scene.lights) {
        if (l.light->type != LightType::Directional) continue;
        has_sun_ = true;
        // A light's direction is the way it shines, while sun_direction_ points back towards it.
        sun_direction_ = -l.direction;
        sun_color_ = rgb(l.light->color) * l.light->intensity * 0.85f;
        sun_shadows_ = l.light->shadows != LightShadows::None;
        return;
    }
    // Without a sun the colour is black, but the direction stays a valid unit vector because it is
    // still sent to the shaders.
    sun_direction_ = glm::normalize(glm::vec3(0.3f, 0.8f, 0.2f));
    sun_color_ = glm::vec3(0.0f);
}

void WorldRenderer::draw(const SceneGather& scene, glm::ivec2 size, FrameStats& stats) {
    set_sun(scene);
    build_instances(scene);
    upload_instances();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The engine's world is left-handed: outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    if (sun_shadows_ && !scene.cameras.empty()) shadow_pass(scene, stats);
    for (size_t i = 0; i < passes_.size(); ++i)
        draw_camera(passes_[i], i == 0, size, stats);
    // Depth testing and culling are left off for whatever is drawn after the world.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::shadow_pass(const SceneGather& scene, FrameStats& stats) {
    const GatheredCamera& eye = scene.cameras.front();
    // The third column of the inverse view is the camera's z axis in world space, which is forward
    // in a left-handed view.
    const glm::vec3 forward = glm::vec3(glm::inverse(eye.view)[2]);
    // The box is centred 48 * 0.4 = 19.2 units ahead of the camera, so more of it covers what is
    // in view than what lies behind.
    glm::vec3 center = eye.position + forward * (kShadowHalfExtent * 0.4f);
    // A pure rotation into the light's space, used only for the snapping below. With the sun
    // almost overhead, the usual up vector would be nearly parallel to the view direction and
    // lookAt would break down, so z takes its place.
    const glm::mat4 look =
        glm::lookAt(glm::vec3(0.0f), -sun_direction_,
                    std::abs(sun_direction_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    // Move the box in whole texels so the shadow edges do not crawl as the player walks.
    const float texel = 2.0f * kShadowHalfExtent / static_cast<float>(shadow_size_);
    glm::vec3 in_light = glm::vec3(look * glm::vec4(center, 1.0f));
    // A texel is 96 / 2048 = 0.046875 wide, so a coordinate of 1.0 snaps down to 21 texels, or
    // 0.984375.
    in_light = glm::floor(in_light / texel) * texel;
    center = glm::vec3(glm::inverse(look) * glm::vec4(in_light, 1.0f));
    // The light's eye sits half the depth, 150, towards the sun, so the range from 0 to 300
    // reaches equally far to both sides of the centre.
    const glm::mat4 view =
        glm::lookAt(center + sun_direction_ * (kShadowDepth * 0.5f), center,
                    std::abs(sun_direction_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    const glm::mat4 projection =
        glm::ortho(-kShadowHalfExtent, kShadowHalfExtent, -kShadowHalfExtent, kShadowHalfExtent,
                   0.0f, kShadowDepth);
    light_view_proj_ = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_.id());
    glViewport(0, 0, shadow_size_, shadow_size_);
    // Clearing depth works only while depth writes are on, which is why the passes that turn them
    // off must restore them.
    glClear(GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Both faces cast: thin boxes and open shapes would otherwise leak light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    shadow_program_.use();
    set_mat4(shadow_program_.uniform("u_view_proj"), light_view_proj_);
    draw_ranges(shadow_ranges_, shadow_program_.uniform("u_shape"), stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldRenderer::draw_camera(const CameraPass& pass, bool first, glm::ivec2 size,
                                FrameStats& stats) {
    const Camera& camera = *pass.camera->camera;
    glViewport(0, 0, size.x, size.y);
    // The height must not be zero; WindowLoop::draw_frame() skips such sizes.
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    // Left-handed to match the engine's world, with depth from -1 to 1 as OpenGL clips by default.
    // The field of view is in degrees and vertical.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.field_of_view()), aspect,
                              camera.near_clip_plane(), camera.far_clip_plane());
    const glm::mat4 view_proj = projection * pass.camera->view;
    const SkyColors sky = sky_colors(camera);
    if (first) {
        world_view_proj_ = view_proj;
        glClearColor(sky.horizon.x, sky.horizon.y, sky.horizon.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    mesh_program_.use();
    set_mat4(mesh_program_.uniform("u_view_proj"), view_proj);
    // Without sun shadows shadow_pass() is skipped, so this matrix and the shadow map are left
    // from earlier or still in their initial state. The shadow strength sent below is 0 in that
    // case.
    set_mat4(mesh_program_.uniform("u_light_view_proj"), light_view_proj_);
    set_vec3(mesh_program_.uniform("u_sun_direction"), sun_direction_);
    set_vec3(mesh_program_.uniform("u_sun_color"), sun_color_);
    // With no sun the ambient colours are raised, the sky from 0.62 to 0.9 and the ground from 0.6
    // to 0.8, to make up for some of the missing direct light.
    set_vec3(mesh_program_.uniform("u_sky_color"), sky.horizon * (has_sun_ ? 0.62f : 0.9f));
    set_vec3(mesh_program_.uniform("u_ground_color"), sky.ground * (has_sun_ ? 0.6f : 0.8f));
    set_vec3(mesh_program_.uniform("u_fog_color"), sky.horizon);
    // The weapon camera's view is a metre deep: no fog on the held gun.
    glUniform1f(mesh_program_.uniform("u_fog_density"), first ? kFogDensity : 0.0f);
    set_vec3(mesh_program_.uniform("u_eye"), pass.camera->position);
    glUniform1f(mesh_program_.uniform("u_shadow_strength"), sun_shadows_ ? 0.8f : 0.0f);
    glUniform1f(mesh_program_.uniform("u_emissive"), 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow_map_.id());
    glUniform1i(mesh_program_.uniform("u_shadow_map"), 0);
    const GLint shape_uniform = mesh_program_.uniform("u_shape");
    draw_ranges(pass.opaque, shape_uniform, stats);
    // The sky goes after the solid world, so only the pixels it shows are shaded.
    if (first) draw_sky(view_proj, camera, stats);
    // draw_sky() may have switched programs. The uniforms set above belong to the mesh program and
    // keep their values, so they need not be sent again.
    mesh_program_.use();
    if (!pass.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent shapes are tested against the solid depth but do not write their own. They
        // are grouped by shape and not sorted by distance, so writing depth could make a near one
        // hide a farther one drawn later.
        glDepthMask(GL_FALSE);
        draw_ranges(pass.transparent, shape_uniform, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    draw_particles(pass, view_proj, stats);
}

void WorldRenderer::draw_particles(const CameraPass& pass, const glm::mat4& view_proj,
                                   FrameStats& stats) {
    if (pass.puffs.count == 0 && pass.glows.count == 0) return;
    const glm::mat4& view = pass.camera->view;
    particle_program_.use();
    set_mat4(particle_program_.uniform("u_view_proj"), view_proj);
    // The rows of the view matrix's rotation are the camera's axes in world space. glm indexes by
    // column first, so row 0 is gathered across three columns; it gives right, and row 1 gives up.
    set_vec3(particle_program_.uniform("u_right"), glm::vec3(view[0][0], view[1][0], view[2][0]));
    set_vec3(particle_program_.uniform("u_up"), glm::vec3(view[0][1], view[1][1], view[2][1]));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particle_vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_.id());
    const GLint glow = particle_program_.uniform("u_glow");
    // Puffs go first, so the light of the glows is added on top and not covered by dust.
    for (const InstanceRange* r : {&pass.puffs, &pass.glows}) {
        if (r->count == 0) continue;
        const bool glows = r == &pass.glows;
        glUniform1i(glow, glows ? 1 : 0);
        // Glows add their colour to what is there, so their order among themselves does not
        // matter. Puffs cover what is behind them according to their opacity.
        if (glows)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // A particle takes 32 bytes, so a run starting at 10 begins at byte 320, with its first
        // colour at 336.
        const auto base = static_cast<size_t>(r->first) * sizeof(Particle);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Particle),
                              reinterpret_cast<const void*>(base));
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Particle),
                              reinterpret_cast<const void*>(base + sizeof(glm::vec4)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, r->count);
        // A strip of four vertices makes two triangles per particle.
        stats.add_draw(2 * r->count);
        stats.particles += r->count;
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldRenderer::draw_sky(const glm::mat4& view_proj, const Camera& camera, FrameStats& stats) {
    const SkyColors sky = sky_colors(camera);
    sky_program_.use();
    set_mat4(sky_program_.uniform("u_inverse_view_proj"), glm::inverse(view_proj));
    set_vec3(sky_program_.uniform("u_zenith"), sky.zenith);
    set_vec3(sky_program_.uniform("u_horizon"), sky.horizon);
    set_vec3(sky_program_.uniform("u_ground"), sky.ground);
    set_vec3(sky_program_.uniform("u_sun_direction"), sun_direction_);
    set_vec3(sky_program_.uniform("u_sun_color"), has_sun_ ? sun_color_ : glm::vec3(0.0f));
    glDepthMask(GL_FALSE);
    // The depth buffer was cleared to 1.0, and fragments at exactly that depth pass with LEQUAL
    // but would fail with the usual LESS.
    glDepthFunc(GL_LEQUAL);
    // The core profile refuses to draw without a vertex array bound, even though these three
    // vertices read no attributes.
    glBindVertexArray(empty_vao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.add_draw(1);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace sp::render
