#pragma once
// Small makers for UI widgets on the 1280 x 720 reference canvas. Every widget object gets a
// RectTransform; a box is placed against one anchor point of its parent with the pivot on
// that same point, so `position` is an inset from that edge or corner (y up).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sp {

inline constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};

namespace ui_anchor {
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
}  // namespace ui_anchor

struct UiBox {
    glm::vec2 anchor = ui_anchor::kCenter;
    glm::vec2 size{100.0f};
    glm::vec2 position{0.0f};
};

// The root of a screen overlay: Canvas + CanvasScaler at the reference resolution.
GameObject& ui_canvas(Scene& scene, std::string name, GameObject* parent, int sort_order = 0);
// An empty widget that covers its whole parent (a panel or a group).
GameObject& ui_panel(Scene& scene, std::string name, GameObject& parent, bool active = true);
GameObject& ui_node(Scene& scene, std::string name, GameObject& parent, const UiBox& box);
Text& ui_text(Scene& scene, std::string name, GameObject& parent, const UiBox& box,
              std::string text, int font_size, TextAnchor align = TextAnchor::MiddleCenter,
              glm::vec4 color = glm::vec4(1.0f));
Image& ui_image(Scene& scene, std::string name, GameObject& parent, const UiBox& box,
                glm::vec4 color, std::string sprite = {});
// A full-parent dimmed backdrop image.
Image& ui_backdrop(Scene& scene, GameObject& parent, glm::vec4 color);
struct Dialog {
    GameObject& panel;  // full screen, starts hidden
    GameObject& box;    // the centred content
};

// A centred dialog box with a title over a dimmed screen.
Dialog ui_dialog(Scene& scene, std::string name, GameObject& parent, glm::vec2 size,
                 std::string title);

// A button with an image and a centred label child.
Button& ui_button(Scene& scene, std::string name, GameObject& parent, const UiBox& box,
                  std::string label, glm::vec4 color);

}  // namespace sp
