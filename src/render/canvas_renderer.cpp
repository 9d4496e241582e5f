/*
 * Turns the object tree of every root canvas into pixel-space triangles and paints them over the
 * frame. draw empties the vertex list, lets visit walk each tree and append six vertices per quad,
 * and only then uploads the glyph atlas and the vertices and issues the draws. visit notes where
 * an element's vertices begin, so rotation and scaling can be applied afterwards to that tail of
 * the list. The order of the list is the painting order, so quads must not be reordered on the way
 * to glDrawArrays.
 */
#include "render/canvas_renderer.h"

#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/ui_shaders.h"

namespace sp::render {

namespace {

UiRect scaled(const UiRect& r, float scale) {
    return {r.min * scale, r.size * scale};
}

// The turn about the screen's normal, in radians, counter-clockwise.
float roll_of(const glm::quat& q) {
    // Follows where the x axis ends up: a quarter turn about z sends it to (0, 1, 0), and atan2(1,
    // 0) gives pi/2.
    const glm::vec3 right = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(right.y, right.x);
}

}  // namespace

// Needs a current OpenGL context, since the programs, the vertex array and the buffer are all
// created here.
CanvasRenderer::CanvasRenderer()
    : plain_program_("canvas", shaders::kUiVertex,
                     (std::string(shaders::kUiCommon) + shaders::kUiMainPlain).c_str()),
      sprite_program_(
          "canvas sprites", shaders::kUiVertex,
          (std::string(shaders::kUiCommon) + shaders::kUiSprites + shaders::kUiMainSprite).c_str()),
      vao_(make_vertex_array()),
      buffer_(make_buffer()) {
    glBindVertexArray(vao_.id());
    // The buffer must be bound before the pointer calls below, because each of them records the
    // bound buffer in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // Attribute numbers 0 to 4 follow this order, so it has to agree with widths and with the
    // locations in the vertex shader.
    const size_t offsets[] = {offsetof(UiVertex, position), offsetof(UiVertex, uv),
                              offsetof(UiVertex, color), offsetof(UiVertex, fill),
                              offsetof(UiVertex, shape)};
    const GLint widths[] = {2, 2, 4, 4, 4};
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, widths[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsets[a]));
    }
    glBindVertexArray(0);
}

// Callers supply only shape.x and shape.w; the size fields in between are overwritten from px,
// whatever was passed.
void CanvasRenderer::quad(const UiRect& px, glm::vec4 color, glm::vec4 shape, glm::vec4 fill,
                          glm::vec2 uv_min, glm::vec2 uv_max) {
    const glm::vec2 lo = px.min;
    const glm::vec2 hi = px.max();
    shape.y = px.size.x;
    shape.z = px.size.y;
    const UiVertex corners[4] = {
        {lo, {uv_min.x, uv_min.y}, color, fill, shape},
        {{hi.x, lo.y}, {uv_max.x, uv_min.y}, color, fill, shape},
        {hi, {uv_max.x, uv_max.y}, color, fill, shape},
        {{lo.x, hi.y}, {uv_min.x, uv_max.y}, color, fill, shape},
    };
    // Two triangles share the diagonal from corner 0 to corner 2. draw steps through the list six
    // vertices at a time and relies on this count.
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(corners[i]);
}

// Turns everything from `first` to the end of the list, so it must run before unrelated vertices
// are appended. Lengths do not change, so the sizes in shape stay valid.
void CanvasRenderer::rotate_vertices(size_t first, glm::vec2 pivot, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (size_t i = first; i < vertices_.size(); ++i) {
        const glm::vec2 d = vertices_[i].position - pivot;
        vertices_[i].position = pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
}

// Appends an element's images, then its widget handle, then its texts, then its children. An
// inactive object or a disabled canvas drops its whole subtree. An object without a RectTransform
// draws nothing itself and hands its parent's rectangle on to its children.
void CanvasRenderer::visit(const GameObject& go, const UiRect& parent, float scale) {
    if (!go.active_in_hierarchy()) return;
    const auto* canvas = go.get_component<Canvas>();
    if (canvas && !canvas->enabled()) return;
    UiRect rect = parent;
    const size_t first_vertex = vertices_.size();
    const auto* rt = go.get_component<RectTransform>();
    if (rt) {
        rect = canvas && canvas->is_root() ? UiRect{glm::vec2(0.0f), canvas->size()}
                                           : rt->rect_in(parent);
        const UiRect px = scaled(rect, scale);
        for (const auto& c : go.components()) {
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                if (image->visible()) draw_image(go, *image, px);
            }
        }
        draw_widget_extras(go, px);
        for (const auto& c : go.components()) {
            if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                if (text->visible() && !text->text.empty()) draw_text(go, *text, px, scale);
            }
        }
        // Turned elements (the hit-direction arrow) turn about their pivot; layout ignores it.
        const float turn = roll_of(go.transform().local_rotation());
        // Runs before the children are visited, so they are not turned along. Below 1e-4 radians a
        // point 1000 pixels from the pivot would move only 0.1 pixel.
        if (std::abs(turn) > 1e-4f)
            rotate_vertices(first_vertex, px.min + px.size * rt->pivot, turn);
    }
    for (const Transform* child : go.transform().children())
        visit(child->game_object(), rect, scale);
    // A scaled element (a pop-up growing in) takes its children along, about its pivot.
    const glm::vec2 grow(go.transform().local_scale());
    // Runs after the children, so nested scales compound from the inside out. A root canvas is
    // left out: its size is already multiplied by `scale`.
    if (rt && grow != glm::vec2(1.0f) && !(canvas && canvas->is_root())) {
        const UiRect px = scaled(rect, scale);
        scale_vertices(first_vertex, px.min + px.size * rt->pivot, grow);
    }
}

void CanvasRenderer::scale_vertices(size_t first, glm::vec2 pivot, glm::vec2 factor) {
    for (size_t i = first; i < vertices_.size(); ++i) {
        UiVertex& v = vertices_[i];
        v.position = pivot + (v.position - pivot) * factor;
        // abs keeps the size positive when a negative factor mirrors the quad. A 100 by 40 quad
        // scaled by 0.5 reports 50 by 20.
        v.shape.y *= std::abs(factor.x);  // the quad's size in pixels, for the shape shader
        v.shape.z *= std::abs(factor.y);
    }
}

void CanvasRenderer::draw(const std::vector<const Canvas*>& roots, glm::ivec2 size, double seconds,
                          FrameStats& stats) {
    vertices_.clear();
    elements_ = 0;
    seconds_ = seconds;
    for (const Canvas* canvas : roots) {
        const UiRect whole{glm::vec2(0.0f), canvas->size()};
        visit(canvas->game_object(), whole, canvas->scale_factor());
    }
    // Counted before the early return, and counts elements rather than quads.
    stats.ui_elements += elements_;
    if (vertices_.empty()) return;
    // Has to follow the visits, which may have rendered new glyphs into the atlas's memory copy.
    atlas_.upload();
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const size_t bytes = vertices_.size() * sizeof(UiVertex);
    // Growing to double leaves headroom: a first frame of one quad needs 384 bytes and reserves
    // 768.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Passing nullptr asks for fresh storage, so the driver need not wait for draws still reading
    // the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    for (const Program* p : {&plain_program_, &sprite_program_}) {
        p->use();
        glUniform2f(p->uniform("u_screen"), static_cast<float>(size.x), static_cast<float>(size.y));
        glUniform1i(p->uniform("u_glyphs"), 0);
    }
    // The sprite shader is the dear one on a software rasteriser: only sprite quads take it.
    batches_.clear();
    for (size_t q = 0; q < vertices_.size(); q += 6) {
        // Shape codes are whole numbers, so 1.5 parts codes 0 and 1 from the rest. All six
        // vertices carry the same shape, so the first speaks for the quad.
        const bool sprite = vertices_[q].shape.x > 1.5f;
        // Only neighbouring quads are merged, which preserves the overlap order. Plain, plain,
        // sprite, plain becomes runs of 12, 6 and 6 vertices.
        if (batches_.empty() || batches_.back().sprites != sprite)
            batches_.push_back({q, 0, sprite});
        batches_.back().count += 6;
    }
    glBindVertexArray(vao_.id());
    for (const Batch& b : batches_) {
        (b.sprites ? sprite_program_ : plain_program_).use();
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        stats.add_draw(static_cast<int64_t>(b.count / 3));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace sp::render
