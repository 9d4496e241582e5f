/*
 * Renders letters with FreeType on demand and packs them into one single-channel texture. glyph
 * looks in a cache first; on a miss, render draws the bitmap, place finds room and the pixels go
 * into a copy in memory. upload sends that copy to the GPU when it has changed, so it must be
 * called after the last glyph request and before drawing. When the texture is full, everything is
 * dropped and packing starts again.
 */
#include "render/glyph_atlas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "render/render_error.h"

namespace sp::render {

namespace {

// Indexed by the value of FontFace, so the order must match that enum.
constexpr const char* kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                   "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

uint64_t key(FontFace face, int size, char32_t code) {
    // Face, size and character sit in separate bits: the character fills the low 32, the size
    // starts at bit 32 and the face at bit 56.
    return (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(size) << 32) | code;
}

// FreeType counts in 64ths of a pixel: 96 becomes 1.5.
float from_26_6(long v) {
    return static_cast<float>(v) / 64.0f;
}

}  // namespace

std::string GlyphAtlas::font_dir() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("SP_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

GlyphAtlas::GlyphAtlas()
    : pixels_(static_cast<size_t>(kSize * kSize), 0), texture_(make_texture()) {
    if (FT_Init_FreeType(&library_) != 0) throw RenderError("FreeType does not start");
    const std::string dir = font_dir();
    for (int i = 0; i < 4; ++i) {
        const std::string path = dir + "/" + kFiles[i];
        if (FT_New_Face(library_, path.c_str(), 0, &faces_[i]) != 0) {
            faces_[i] = nullptr;
            // The regular face is needed; the others fall back to it.
            if (i == 0) {
                // The destructor does not run when a constructor throws, so the library is closed
                // by hand.
                FT_Done_FreeType(library_);
                throw RenderError(
                    "missing font '" + path +
                    "' (Debian package fonts-dejavu-core; SP_FONT_DIR sets the folder)");
            }
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture_.id());
    // Rows are one byte per pixel, so they must not be read as padded to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
    // Faces go before the library that owns them.
    for (FT_Face f : faces_)
        if (f) FT_Done_Face(f);
    FT_Done_FreeType(library_);
}

FT_Face GlyphAtlas::set_size(FontFace face, int pixel_size) {
    auto i = static_cast<size_t>(face);
    if (!faces_[i]) i = 0;
    // Each face remembers its last size, so repeated requests skip the FreeType call.
    if (current_size_[i] != pixel_size) {
        FT_Set_Pixel_Sizes(faces_[i], 0, static_cast<FT_UInt>(pixel_size));
        current_size_[i] = pixel_size;
    }
    return faces_[i];
}

FontMetrics GlyphAtlas::metrics(FontFace face, int pixel_size) {
    // The same limits apply in metrics, kerning and glyph, so all three agree: a request for 300
    // is measured and drawn at 200.
    pixel_size = std::clamp(pixel_size, 1, 200);
    FT_Face f = set_size(face, pixel_size);
    const FT_Size_Metrics& m = f->size->metrics;
    return {from_26_6(m.ascender), from_26_6(m.descender), from_26_6(m.height)};
}

float GlyphAtlas::kerning(FontFace face, int pixel_size, char32_t left, char32_t right) {
    pixel_size = std::clamp(pixel_size, 1, 200);
    FT_Face f = set_size(face, pixel_size);
    if (!FT_HAS_KERNING(f)) return 0.0f;
    FT_Vector k{};
    FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_DEFAULT,
                   &k);
    return from_26_6(k.x);
}

const Glyph& GlyphAtlas::glyph(FontFace face, int pixel_size, char32_t code) {
    pixel_size = std::clamp(pixel_size, 1, 200);
    const uint64_t k = key(face, pixel_size, code);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) return it->second;
    // The size must be set before rendering, because FreeType draws at the face's current size.
    Glyph g = render(set_size(face, pixel_size), code);
    return glyphs_.emplace(k, g).first->second;
}

Glyph GlyphAtlas::render(FT_Face face, char32_t code) {
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 means the font lacks the character. The substitute is cached under the code that was
    // asked for.
    if (index == 0 && code != U'?') index = FT_Get_Char_Index(face, U'?');
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = from_26_6(slot->advance.x);
    g.size = {static_cast<float>(bm.width), static_cast<float>(bm.rows)};
    g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
    // A space has an advance but no pixels, so it takes no room in the atlas.
    if (bm.width == 0 || bm.rows == 0) return g;
    glm::ivec2 at;
    if (!place(static_cast<int>(bm.width), static_cast<int>(bm.rows), at)) {
        // Full: start over; the glyphs in use come back on their next frame.
        clear();
        if (!place(static_cast<int>(bm.width), static_cast<int>(bm.rows), at)) return g;
    }
    // Copied row by row, since the bitmap's pitch can differ from its width.
    for (unsigned y = 0; y < bm.rows; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(at.y + static_cast<int>(y)) * kSize +
                             static_cast<size_t>(at.x)],
                    bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, bm.width);
    const float inv = 1.0f / static_cast<float>(kSize);
    g.uv_min = glm::vec2(at) * inv;
    g.uv_max = (glm::vec2(at) + g.size) * inv;
    dirty_ = true;
    return g;
}

// Fills rows from left to right. From pen (1, 1) a 10 by 20 glyph moves the pen to x = 12; once
// the row is full, the next starts at y = 22. The one-pixel gaps keep linear filtering from
// blending in a neighbour.
bool GlyphAtlas::place(int w, int h, glm::ivec2& at) {
    if (w + 2 > kSize || h + 2 > kSize) return false;
    if (pen_.x + w + 1 > kSize) {
        pen_ = {1, pen_.y + row_height_ + 1};
        row_height_ = 0;
    }
    // Reports a full atlas, on which render clears it and tries once more.
    if (pen_.y + h + 1 > kSize) return false;
    at = pen_;
    pen_.x += w + 1;
    row_height_ = std::max(row_height_, h);
    return true;
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    pen_ = {1, 1};
    row_height_ = 0;
    // The emptied pixels have to reach the GPU as well.
    dirty_ = true;
}

void GlyphAtlas::upload() {
    if (!dirty_) return;
    glBindTexture(GL_TEXTURE_2D, texture_.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    dirty_ = false;
}

}  // namespace sp::render
