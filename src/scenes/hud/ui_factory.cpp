/*
 * Builds UI objects in layers: ui_node and ui_panel create an object with its RectTransform, and
 * the text, image, button and dialog makers add their components on top. ui_node places a
 * fixed-size box against an anchor, while ui_panel stretches over its parent. The scene creates
 * the objects and the makers return references, so callers go on configuring what they get back.
 */
#include "scenes/hud/ui_factory.h"

#include "engine/physics/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "scenes/hud/hud_style.h"

namespace sp {

GameObject& ui_canvas(Scene& scene, std::string name, GameObject* parent, int sort_order) {
    GameObject& go = scene.create(std::move(name), parent);
    go.set_layer(kUiLayer);  // kept out of world queries
    go.add_component<Canvas>().sort_order = sort_order;
    auto& scaler = go.add_component<CanvasScaler>();
    scaler.ui_scale_mode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.reference_resolution = kReferenceResolution;
    // 0 would scale by width alone and 1 by height alone; this weighs both equally. A caller may
    // override it afterwards, as the main menu does with 0.
    scaler.match_width_or_height = 0.5f;  // phones vary in both directions
    go.add_component<RectTransform>().stretch_to_parent();
    return go;
}

GameObject& ui_panel(Scene& scene, std::string name, GameObject& parent, bool active) {
    GameObject& go = scene.create(std::move(name), &parent);
    go.set_layer(kUiLayer);
    go.add_component<RectTransform>().stretch_to_parent();
    go.set_active(active);
    return go;
}

GameObject& ui_node(Scene& scene, std::string name, GameObject& parent, const UiBox& box) {
    GameObject& go = scene.create(std::move(name), &parent);
    go.set_layer(kUiLayer);
    auto& rect = go.add_component<RectTransform>();
    // With the pivot on the anchor, the position moves the matching edge and not the centre. A 250
    // wide box at kRight with x -50 in a 560 wide parent spans 260 to 510.
    rect.pivot = box.anchor;
    rect.set_fixed(box.anchor, box.size, box.position);
    return go;
}

Text& ui_text(Scene& scene, std::string name, GameObject& parent, const UiBox& box,
              std::string text, int font_size, TextAnchor align, glm::vec4 color) {
    auto& t = ui_node(scene, std::move(name), parent, box).add_component<Text>(std::move(text));
    t.font_size = font_size;
    t.alignment = align;
    t.color = color;
    return t;
}

Image& ui_image(Scene& scene, std::string name, GameObject& parent, const UiBox& box,
                glm::vec4 color, std::string sprite) {
    auto& image = ui_node(scene, std::move(name), parent, box).add_component<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

Image& ui_backdrop(Scene& scene, GameObject& parent, glm::vec4 color) {
    auto& image = ui_panel(scene, "Backdrop", parent).add_component<Image>();
    image.color = color;
    return image;
}

Dialog ui_dialog(Scene& scene, std::string name, GameObject& parent, glm::vec2 size,
                 std::string title) {
    // Created inactive, so the contents are built under a hidden parent and stay unseen until
    // someone activates the panel.
    GameObject& panel = ui_panel(scene, std::move(name), parent, false);
    ui_backdrop(scene, panel, hud_style::kPanel);
    GameObject& box = ui_node(scene, "Box", panel, {ui_anchor::kCenter, size, {0, 0}});
    box.add_component<Image>().color = hud_style::kDim;
    ui_text(scene, "Title", box, {ui_anchor::kTop, {size.x, 60}, {0, -10}}, std::move(title), 40,
            TextAnchor::MiddleCenter, hud_style::kGold);
    // Callers need both: the panel to show or hide the dialog, the box to add contents.
    return {panel, box};
}

Button& ui_button(Scene& scene, std::string name, GameObject& parent, const UiBox& box,
                  std::string label, glm::vec4 color) {
    GameObject& go = ui_node(scene, std::move(name), parent, box);
    go.add_component<Image>().color = color;
    auto& button = go.add_component<Button>();
    // An empty label creates no text child, so code looking for "Label" cannot count on it.
    if (!label.empty()) {
        // The font takes 30% of the button's height, cut to a whole number and never below 12: a
        // height of 60 gives 18, while 30 gives 9 and is raised to 12.
        const int size = static_cast<int>(box.size.y * 0.3f);
        ui_text(scene, "Label", go, {ui_anchor::kCenter, box.size, {0.0f, 0.0f}}, std::move(label),
                size > 12 ? size : 12);
    }
    return button;
}

}  // namespace sp
