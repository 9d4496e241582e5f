#pragma once
// Glyphs of the DejaVu fonts rendered by FreeType into one texture as they are first asked
// for, per face and pixel size. Throws RenderError when a font file cannot be opened.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl_objects.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace sp::render {

enum class FontFace { Regular, Bold, Italic, BoldItalic };

struct Glyph {
    glm::vec2 uv_min{0.0f};
    glm::vec2 uv_max{0.0f};
    glm::vec2 size{0.0f};     // bitmap size in pixels
    glm::vec2 bearing{0.0f};  // from the pen position to the bitmap's top-left, y up
    float advance = 0.0f;
};

struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;  // negative, below the baseline
    float line_height = 0.0f;
};

class GlyphAtlas {
  public:
    // The folder of the DejaVu fonts; SP_FONT_DIR overrides it at run time.
    static std::string font_dir();

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Pixel sizes are clamped to 1..200.
    const Glyph& glyph(FontFace face, int pixel_size, char32_t code);
    FontMetrics metrics(FontFace face, int pixel_size);
    float kerning(FontFace face, int pixel_size, char32_t left, char32_t right);

    // Sends glyphs added since the last call to the texture.
    void upload();
    GLuint texture() const { return texture_.id(); }
    int size() const { return kSize; }

  private:
    static constexpr int kSize = 1024;
    FT_Face set_size(FontFace face, int pixel_size);
    Glyph render(FT_Face face, char32_t code);
    bool place(int w, int h, glm::ivec2& at);
    void clear();

    FT_Library library_ = nullptr;
    FT_Face faces_[4] = {nullptr, nullptr, nullptr, nullptr};
    int current_size_[4] = {0, 0, 0, 0};
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<uint8_t> pixels_;
    GlTexture texture_;
    glm::ivec2 pen_{1, 1};
    int row_height_ = 0;
    bool dirty_ = true;
};

}  // namespace sp::render
