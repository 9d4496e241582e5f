#pragma once
// Lays a UTF-8 text out in a rectangle: explicit line breaks, word wrap at the rectangle's
// width, the nine alignments; lines that do not fit run on below (as overflow does).
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "render/glyph_atlas.h"

namespace sp::render {

struct GlyphQuad {
    glm::vec2 min;  // pixels, bottom-left origin
    glm::vec2 max;
    glm::vec2 uv_min;
    glm::vec2 uv_max;
};

struct TextStyle {
    FontFace face = FontFace::Regular;
    int pixel_size = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
};

class TextLayout {
  public:
    // Replaces `out` with the text's glyphs; returns the laid-out block's size in pixels.
    glm::vec2 layout(GlyphAtlas& atlas, std::string_view text, const UiRect& rect,
                     const TextStyle& style, std::vector<GlyphQuad>& out);

    static void decode_utf8(std::string_view text, std::vector<char32_t>& out);

  private:
    struct Line {
        size_t begin;
        size_t end;
        float width;
    };
    void break_lines(GlyphAtlas& atlas, const TextStyle& style, float max_width);
    float advance(GlyphAtlas& atlas, const TextStyle& style, size_t i);

    std::vector<char32_t> codes_;
    std::vector<Line> lines_;
};

}  // namespace sp::render
