/*
 * Turns a UTF-8 string into positioned glyph quads, with y pointing up. layout() runs three steps
 * in a fixed order: decode_utf8() fills codes_, break_lines() cuts that into index ranges in
 * lines_, and the last loop places each line by its alignment. Both vectors are members reused
 * between calls, so one TextLayout handles one text at a time.
 */
#include "render/text_layout.h"

#include <cmath>

namespace sp::render {

void TextLayout::decode_utf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // For a sequence of several bytes this catches one cut off by the end of the text, before
        // the loop below reads past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');  // a broken byte shows, it does not end the text
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For C3 A9 it leaves 3, and (3 << 6)
        // | 0x29 gives 0xE9.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : U'?');
        // After a bad continuation only the lead byte is skipped, so a valid character right
        // behind it is still read.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
}

// Kerning against the following code is part of the advance, so measuring and placing must both go
// through here to agree.
float TextLayout::advance(GlyphAtlas& atlas, const TextStyle& style, size_t i) {
    float a = atlas.glyph(style.face, style.pixel_size, codes_[i]).advance;
    if (i + 1 < codes_.size())
        a += atlas.kerning(style.face, style.pixel_size, codes_[i], codes_[i + 1]);
    return a;
}

void TextLayout::break_lines(GlyphAtlas& atlas, const TextStyle& style, float max_width) {
    lines_.clear();
    size_t begin = 0;
    float width = 0.0f;
    size_t last_space = SIZE_MAX;
    float width_at_space = 0.0f;
    for (size_t i = 0; i < codes_.size(); ++i) {
        const char32_t c = codes_[i];
        if (c == U'\n') {
            lines_.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
            last_space = SIZE_MAX;
            continue;
        }
        const float a = advance(atlas, style, i);
        // i > begin leaves at least one character on each line, however narrow the rectangle. A
        // space never triggers a wrap; it may hang over the edge.
        if (style.wrap && width + a > max_width && i > begin && c != U' ') {
            if (last_space != SIZE_MAX && last_space > begin) {
                // Wrap at the last space: the word that did not fit starts the next line.
                lines_.push_back({begin, last_space, width_at_space});
                begin = last_space + 1;
                width = 0.0f;
                // Characters already passed move to the new line and are measured again. With 10
                // pixels per character and a limit of 45, "aa bbb" breaks at the second b: the
                // first line is "aa" at 20, and the new one starts with 10 for the first b.
                for (size_t k = begin; k < i; ++k)
                    width += advance(atlas, style, k);
            } else {
                // No usable space: the word itself is cut before this character.
                lines_.push_back({begin, i, width});
                begin = i;
                width = 0.0f;
            }
            last_space = SIZE_MAX;
        }
        if (c == U' ') {
            last_space = i;
            // Taken before the space's own advance is added, so a wrapped line is aligned without
            // its trailing space.
            width_at_space = width;
        }
        width += a;
    }
    // Runs for empty text too, which therefore still measures one line high.
    lines_.push_back({begin, codes_.size(), width});
}

glm::vec2 TextLayout::layout(GlyphAtlas& atlas, std::string_view text, const UiRect& rect,
                             const TextStyle& style, std::vector<GlyphQuad>& out) {
    out.clear();
    decode_utf8(text, codes_);
    // A sliver of slack so a text laid out at exactly its own width does not wrap.
    break_lines(atlas, style, rect.size.x + 0.5f);
    const FontMetrics m = atlas.metrics(style.face, style.pixel_size);
    // Rounded so that baselines, which step down by this amount from a rounded start, stay on
    // whole pixels.
    const float line_height = std::round(m.line_height);
    const float block = line_height * static_cast<float>(lines_.size());
    // The anchors count row by row: 5 gives column 2 and row 1, which is middle right.
    const int a = static_cast<int>(style.alignment);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    float top = rect.max().y;
    if (row == 1) top = rect.center().y + block * 0.5f;
    if (row == 2) top = rect.min.y + block;
    // The ascender sits at the line's top, the descender's share of the gap below.
    float baseline =
        std::round(top - (line_height - (m.ascender - m.descender)) * 0.5f - m.ascender);
    float widest = 0.0f;
    for (const Line& line : lines_) {
        widest = std::max(widest, line.width);
        float x = rect.min.x;
        if (column == 1) x = rect.center().x - line.width * 0.5f;
        if (column == 2) x = rect.max().x - line.width;
        x = std::round(x);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = atlas.glyph(style.face, style.pixel_size, codes_[i]);
            // Glyphs without a bitmap, such as a space, emit no quad but still move x on.
            if (g.size.x > 0.0f) {
                const glm::vec2 lo(x + g.bearing.x, baseline + g.bearing.y - g.size.y);
                out.push_back({lo, lo + g.size, g.uv_min, g.uv_max});
            }
            x += advance(atlas, style, i);
        }
        baseline -= line_height;
    }
    return {widest, block};
}

}  // namespace sp::render
