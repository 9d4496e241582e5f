#pragma once
// Draws the screen-space canvases over the 3D view: root canvases by sort order, each one's
// active elements depth first (parents under children, siblings in order), as the engine's
// touch picking sees them. Images, sprites, fills and texts go into one vertex buffer, drawn
// in runs that share a shader; widgets show their normal, pressed and disabled looks.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_rect.h"
#include "render/frame_stats.h"
#include "render/gl_objects.h"
#include "render/glyph_atlas.h"
#include "render/sprite_catalog.h"
#include "render/text_layout.h"

namespace sp {
class Canvas;
class GameObject;
class Image;
class Text;
class Scene;
}  // namespace sp

namespace sp::render {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 fill;   // method (-1 none), amount, origin, clockwise
    glm::vec4 shape;  // sprite shape, quad size in pixels, corner radius in pixels
};

class CanvasRenderer {
  public:
    CanvasRenderer();

    // `roots`: the root canvases in draw order; `seconds` drives the caret's blink.
    void draw(const std::vector<const Canvas*>& roots, glm::ivec2 size, double seconds,
              FrameStats& stats);

    // The quads of the last frame, for tests.
    const std::vector<UiVertex>& vertices() const { return vertices_; }

  private:
    void visit(const GameObject& go, const UiRect& parent, float scale);
    void rotate_vertices(size_t first, glm::vec2 pivot, float radians);
    void scale_vertices(size_t first, glm::vec2 pivot, glm::vec2 factor);
    void draw_image(const GameObject& go, const Image& image, const UiRect& px);
    void draw_widget_extras(const GameObject& go, const UiRect& px);
    void draw_text(const GameObject& go, const Text& text, const UiRect& px, float scale);
    void draw_label(std::string_view words, const UiRect& px, glm::vec4 color);
    void glyphs(const std::vector<GlyphQuad>& quads, glm::vec4 color, glm::vec2 offset);
    void quad(const UiRect& px, glm::vec4 color, glm::vec4 shape, glm::vec4 fill = {-1, 1, 0, 0},
              glm::vec2 uv_min = {0, 0}, glm::vec2 uv_max = {1, 1});

    struct Batch {
        size_t first;
        size_t count;
        bool sprites;
    };

    Program plain_program_;   // rectangles and glyphs
    Program sprite_program_;  // the named shapes
    std::vector<Batch> batches_;
    GlVertexArray vao_;
    GlBuffer buffer_;
    size_t capacity_ = 0;
    GlyphAtlas atlas_;
    SpriteCatalog sprites_;
    TextLayout layout_;
    std::vector<GlyphQuad> glyph_quads_;
    std::vector<UiVertex> vertices_;
    double seconds_ = 0.0;
    int elements_ = 0;
};

}  // namespace sp::render
