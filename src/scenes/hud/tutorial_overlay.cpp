#include "scenes/hud/tutorial_overlay.h"

#include <string>

#include "engine/ui/rect_transform.h"
#include "frontend/UITutorial_script.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/tutorial_hand.h"
#include "scenes/hud/ui_factory.h"

namespace sp {

using namespace ui_anchor;

namespace {

constexpr glm::vec4 kOverlayDim{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec2 kHandSize{90.0f, 90.0f};

// The right half of the screen, where a swipe turns the view; it has no picture of its own.
GameObject& build_look_area(Scene& scene, GameObject& touch) {
    GameObject& area = ui_panel(scene, "LookArea", touch);
    auto* rect = area.get_component<RectTransform>();
    rect->anchor_min = {0.5f, 0.0f};
    rect->anchor_max = {1.0f, 1.0f};
    return area;
}

// A hand placed against `anchor` like the control it shows (so that it stays on it on any
// screen width), gliding from `from` to `to` and back.
GameObject& build_hand(Scene& scene, std::string name, GameObject& overlay, glm::vec2 anchor,
                       glm::vec2 from, glm::vec2 to, float period, float press) {
    Image& image = ui_image(scene, std::move(name), overlay, {anchor, kHandSize, from},
                            hud_style::kGold, "pointer_hand");
    image.raycast_target = false;
    auto& hand = image.game_object().add_component<TutorialHand>();
    hand.from = from;
    hand.to = to;
    hand.period = period;
    hand.press = press;
    image.game_object().set_active(false);
    return image.game_object();
}

Text& build_hint_box(Scene& scene, GameObject& overlay) {
    // On the left between the level number and the move stick, where no widget ever shows.
    Image& box = ui_image(scene, "HintBox", overlay, {kLeft, {380, 110}, {24, 40}}, hud_style::kDim,
                          "panel");
    box.raycast_target = false;
    box.game_object().set_active(false);
    return ui_text(scene, "HintText", box.game_object(), {kCenter, {350, 100}, {0, 0}}, "", 26,
                   TextAnchor::MiddleCenter, hud_style::kGold);
}

GameObject* child(GameObject& parent, const char* name) {
    Transform* found = parent.transform().find(name);
    return found ? &found->game_object() : nullptr;
}

}  // namespace

void build_tutorial_overlay(Scene& scene, GameObject& touch, GameManager& director) {
    auto* tutorial = director.get_component<UITutorial_script>();
    if (!tutorial) return;
    GameObject& look = build_look_area(scene, touch);

    GameObject& overlay = ui_panel(scene, "TutorialOverlay", touch, false);
    auto& dim = overlay.add_component<Image>();
    dim.color = kOverlayDim;
    dim.raycast_target = false;  // the game goes on under the overlay
    tutorial->TutorailObject = overlay;

    // The fingertip sits on the top of the hand picture: over the look area, the stick's knob
    // (which starts at the middle of its base) and the fire button.
    GameObject* hands[] = {
        &build_hand(scene, "LookHand", overlay, kBottom, {65, 380}, {285, 380}, 1.6f, 0.0f),
        &build_hand(scene, "MoveHand", overlay, kBottomLeft, {65, 80}, {185, 80}, 1.4f, 0.0f),
        &build_hand(scene, "FireHand", overlay, kBottomRight, {-60, 30}, {-60, 22}, 0.8f, 0.15f),
    };
    tutorial->Indicators_text = build_hint_box(scene, overlay);
    tutorial->IndicatorsStrings = {"Swipe on the right side of the screen to look around",
                                   "Push the stick to move", "Tap FIRE to shoot"};
    tutorial->PlayerButton = {look, child(touch, "Joystick"), child(touch, "FireButton")};
    tutorial->hand_indicator.clear();
    for (GameObject* hand : hands)
        tutorial->hand_indicator.emplace_back(*hand);
}

}  // namespace sp
