// What each element looks like: images and sprites with their fills, widget states, the
// slider and scrollbar handles a bare widget lacks, texts with a soft shadow, the caret.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "render/canvas_renderer.h"

namespace sp::render {

namespace {

// A negative method marks an image without a fill; draw_image tests for it, and quad's default
// argument holds the same values.
constexpr glm::vec4 kNoFill{-1.0f, 1.0f, 0.0f, 0.0f};

// The cast also matches classes derived from Selectable. The first enabled one wins; null means
// the element is not a widget, which leaves its colour untinted and its corners square.
const Selectable* widget_of(const GameObject& go) {
    for (const auto& c : go.components())
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->enabled()) return s;
    return nullptr;
}

// Pressed widgets darken; widgets that take no touch fade to grey.
glm::vec4 widget_tint(const Selectable* widget, glm::vec4 color) {
    if (!widget) return color;
    // Tested before `pressed`, so a widget that takes no touch looks the same whether pressed or
    // not.
    if (!widget->is_interactable()) {
        const float grey = (color.x + color.y + color.z) / 3.0f;
        // Moves 60% of the way to the mean, then darkens: opaque red (1, 0, 0) has mean 0.33,
        // mixes to (0.6, 0.2, 0.2) and ends as (0.36, 0.12, 0.12) with alpha 0.7.
        return {glm::mix(glm::vec3(color), glm::vec3(grey), 0.6f) * 0.6f, color.w * 0.7f};
    }
    if (widget->pressed) return {glm::vec3(color) * 0.7f, color.w};
    return color;
}

// Packs the fill in the order UiVertex::fill expects: method, amount, origin, clockwise flag.
glm::vec4 fill_of(const Image& image) {
    if (image.type != ImageType::Filled) return kNoFill;
    return {static_cast<float>(image.fill_method), image.fill_amount(),
            static_cast<float>(image.fill_origin), image.fill_clockwise ? 1.0f : 0.0f};
}

FontFace face_of(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return FontFace::Bold;
        case FontStyle::Italic:
            return FontFace::Italic;
        case FontStyle::BoldAndItalic:
            return FontFace::BoldItalic;
        default:
            return FontFace::Regular;
    }
}

// The two zeros are the quad's size, which quad writes in itself.
glm::vec4 shape_vec(SpriteShape s, float corner = 0.0f) {
    return {static_cast<float>(s), 0.0f, 0.0f, corner};
}

}  // namespace

// Counts as one element however many quads it takes. With no sprite name it draws a plain
// rectangle; otherwise the catalog decides the shape.
void CanvasRenderer::draw_image(const GameObject& go, const Image& image, const UiRect& px) {
    ++elements_;
    const Selectable* widget = widget_of(go);
    const glm::vec4 color = widget_tint(widget, image.color);
    const glm::vec4 fill = fill_of(image);
    const float short_side = std::min(px.size.x, px.size.y);
    if (image.sprite.empty()) {
        // Touchable things get soft corners, so buttons read as buttons.
        const float corner = widget ? std::min(short_side * 0.22f, 18.0f) : 0.0f;
        // A filled image gets no rim, since the rim is drawn whole and would outline the part that
        // is not filled.
        if (widget && fill.x < 0.0f) {
            // A dark rim keeps a pale button visible over a bright sky or sand.
            const float rim = std::max(1.5f, short_side * 0.025f);
            // Goes first so that the image covers all but its edge. The rim grows the box on each
            // side and the corner by the same amount, keeping both curves concentric: a 100 pixel
            // short side gives a rim of 2.5, a 40 pixel one the minimum of 1.5.
            quad({px.min - rim, px.size + 2.0f * rim}, {0.0f, 0.0f, 0.0f, color.w * 0.35f},
                 shape_vec(SpriteShape::Rectangle, corner + rim));
        }
        quad(px, color, shape_vec(SpriteShape::Rectangle, corner), fill);
        return;
    }
    const SpriteLook& look = sprites_.look(image.sprite);
    // Two shapes share the rectangle, half the width each, and both take the full fill. This path
    // returns before any label is drawn.
    if (look.pair) {
        const UiRect left{px.min, {px.size.x * 0.5f, px.size.y}};
        const UiRect right{{px.min.x + px.size.x * 0.5f, px.min.y}, {px.size.x * 0.5f, px.size.y}};
        quad(left, color, shape_vec(look.shape), fill);
        quad(right, color, shape_vec(look.second), fill);
        return;
    }
    // look.corner is a fraction of the short side: 0.1 on a 50 pixel side gives a 5 pixel radius.
    quad(px, color, shape_vec(look.shape, look.corner * short_side), fill);
    if (!look.label.empty()) draw_label(look.label, px, glm::vec4(1.0f, 0.85f, 0.3f, color.w));
}

// visit calls this between images and texts, so a handle lies over the track's image and under its
// words. An object with both a Slider and a Scrollbar gets only the slider's knob.
void CanvasRenderer::draw_widget_extras(const GameObject& go, const UiRect& px) {
    // Widgets whose builder gave them fill and handle children draw through those.
    if (!go.transform().children().empty()) return;
    const glm::vec4 handle_color{1.0f, 1.0f, 1.0f, 0.9f};
    if (const auto* slider = go.get_component<Slider>()) {
        const float t = slider->normalized_value();
        const bool across = slider->direction == SliderDirection::LeftToRight ||
                            slider->direction == SliderDirection::RightToLeft;
        const bool reversed = slider->direction == SliderDirection::RightToLeft ||
                              slider->direction == SliderDirection::TopToBottom;
        // Measured from the left or bottom edge: a right-to-left slider at 0.25 puts its knob at
        // 0.75.
        const float along = reversed ? 1.0f - t : t;
        // Wider than the track is thick, so it stands out on both sides: a 20 pixel track gets a
        // 26 pixel knob.
        const float knob = std::min(px.size.x, px.size.y) * 1.3f;
        const glm::vec2 centre = across ? glm::vec2(px.min.x + px.size.x * along, px.center().y)
                                        : glm::vec2(px.center().x, px.min.y + px.size.y * along);
        quad({centre - knob * 0.5f, glm::vec2(knob)}, widget_tint(slider, handle_color),
             shape_vec(SpriteShape::Circle));
        ++elements_;
    } else if (const auto* bar = go.get_component<Scrollbar>()) {
        const bool across = bar->direction == SliderDirection::LeftToRight ||
                            bar->direction == SliderDirection::RightToLeft;
        const bool reversed = bar->direction == SliderDirection::RightToLeft ||
                              bar->direction == SliderDirection::TopToBottom;
        // The lower limit keeps a handle visible when the content is very long.
        const float size = std::clamp(bar->size(), 0.05f, 1.0f);
        // The handle travels only over the room it leaves free, so it never runs past the end.
        // With size 0.2 and value 1 it starts at 0.8 and ends at 1.0; on a 200 pixel track that is
        // 160 to 200.
        const float start = (reversed ? 1.0f - bar->value() : bar->value()) * (1.0f - size);
        UiRect handle = px;
        if (across) {
            handle.min.x += px.size.x * start;
            handle.size.x *= size;
        } else {
            handle.min.y += px.size.y * start;
            handle.size.y *= size;
        }
        // A radius of half the thinner side rounds the ends completely.
        quad(handle, widget_tint(bar, handle_color),
             shape_vec(SpriteShape::Rectangle, std::min(handle.size.x, handle.size.y) * 0.5f));
        ++elements_;
    }
}

// Leaves the laid-out list untouched, so draw_text can emit the same glyphs twice, shifted for the
// shadow and then in place.
void CanvasRenderer::glyphs(const std::vector<GlyphQuad>& quads, glm::vec4 color,
                            glm::vec2 offset) {
    for (const GlyphQuad& g : quads) {
        // Atlas rows run top-down: the quad's bottom takes the glyph's last row.
        quad({g.min + offset, g.max - g.min}, color, shape_vec(SpriteShape::Glyph), kNoFill,
             {g.uv_min.x, g.uv_max.y}, {g.uv_max.x, g.uv_min.y});
    }
}

// Fits the words to the sprite, not to a font setting: a 50 pixel high sprite gets 21 pixel
// letters. It overwrites glyph_quads_, so the list must not be needed from an earlier layout.
void CanvasRenderer::draw_label(std::string_view words, const UiRect& px, glm::vec4 color) {
    const TextStyle style{.face = FontFace::Bold,
                          .pixel_size = std::max(1, static_cast<int>(px.size.y * 0.42f)),
                          .alignment = TextAnchor::MiddleCenter,
                          .wrap = false};
    layout_.layout(atlas_, words, px, style, glyph_quads_);
    glyphs(glyph_quads_, color, glm::vec2(0.0f));
}

// Lays the text out once into glyph_quads_, which then serves the shadow, the text and the caret's
// position, so nothing may lay out other words in between.
void CanvasRenderer::draw_text(const GameObject& go, const Text& text, const UiRect& px,
                               float scale) {
    ++elements_;
    // The size is rounded to whole pixels after scaling, and both limits keep it at 1 or more:
    // font size 14 at scale 1.5 gives 21.
    const TextStyle style{
        .face = face_of(text.font_style),
        .pixel_size = std::max(1, static_cast<int>(std::lround(
                                      static_cast<float>(std::max(1, text.font_size)) * scale))),
        .alignment = text.alignment,
        .wrap = true};
    const glm::vec2 block = layout_.layout(atlas_, text.text, px, style, glyph_quads_);
    glm::vec4 color = text.color;
    if (const Selectable* widget = widget_of(go)) color = widget_tint(widget, color);
    // A soft dark copy underneath keeps light text readable over a bright sky.
    const float shadow = std::max(1.0f, static_cast<float>(style.pixel_size) / 14.0f);
    // Measured after tinting. White scores 1.0 and gets a shadow; pure red scores 0.3 and gets
    // none.
    const float luminance = 0.3f * color.x + 0.59f * color.y + 0.11f * color.z;
    if (luminance > 0.45f)
        glyphs(glyph_quads_, {0.0f, 0.0f, 0.0f, color.w * 0.55f}, {shadow, -shadow});
    glyphs(glyph_quads_, color, glm::vec2(0.0f));

    // The caret of a focused input field, after its text.
    const GameObject* owner =
        go.transform().parent() ? &go.transform().parent()->game_object() : nullptr;
    const InputField* field = owner ? owner->get_component<InputField>() : nullptr;
    // The caret shows during the first half of each second.
    if (!field || !field->is_focused() || std::fmod(seconds_, 1.0) > 0.5) return;
    // Other texts under the same field get no caret. visit skips empty texts, so in an empty field
    // the placeholder is the one that brings it.
    if (field->text_component.get() != &text && field->placeholder.get() != &text) return;
    // With nothing typed, the glyphs belong to the placeholder, so the caret goes to the left edge
    // instead of after them.
    const float x = glyph_quads_.empty() || field->text().empty()
                        ? px.min.x + 2.0f
                        : glyph_quads_.back().max.x + 2.0f;
    // The cap stops a block of several lines from stretching the caret: a block 60 high with 20
    // pixel text gives 24.
    const float h = std::min(block.y, static_cast<float>(style.pixel_size) * 1.2f);
    quad({{x, px.center().y - h * 0.5f}, {std::max(2.0f, scale * 2.0f), h}}, text.color,
         shape_vec(SpriteShape::Rectangle));
}

}  // namespace sp::render
