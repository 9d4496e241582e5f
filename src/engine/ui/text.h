#pragma once
// A line or block of text for the renderer to draw inside the object's RectTransform.
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace sp {

// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Component {
  public:
    Text() = default;
    explicit Text(std::string initial) : text(std::move(initial)) {}

    std::string text;
    glm::vec4 color{1.0f};
    int font_size = 14;  // canvas units; the renderer treats values below 1 as 1
    FontStyle font_style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;

    // Drawn at all: active, enabled and not fully transparent.
    bool visible() const { return is_active_and_enabled() && color.w > 0.0f; }
};

}  // namespace sp
