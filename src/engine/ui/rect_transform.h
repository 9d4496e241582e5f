#pragma once
// The layout of a UI element inside its parent's rectangle.
//
// Anchors are fractions (0..1) of the parent rectangle; their corners, grown by size_delta,
// give the element's size. The pivot (0..1 of the element) sits at anchored_position from the
// anchor point the pivot picks between the anchors. With both anchors equal this is a fixed-
// size box placed relative to one point of the parent; with anchors 0 and 1 it stretches.
//
// The object's Transform adds to the layout the way a tween moves and scales a 3D object: its
// local x and y shift the element (and its children) by that many canvas units, and its local
// x and y scale shrink or grow the element and its children about its pivot. Children still lay
// out in the unscaled rectangle (rect()); the scale shows in world_rect(), in touches and in
// drawing. Rotation plays no part in layout.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace sp {

class Canvas;

class RectTransform final : public Component {
  public:
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size_delta{100.0f};
    glm::vec2 anchored_position{0.0f};

    // The rectangle in canvas units, relative to the canvas's bottom-left corner. A root
    // canvas's own element covers the whole canvas; an element with no RectTransform above it
    // lays out in the whole canvas (or the whole screen at scale 1 when there is no canvas).
    UiRect rect() const;
    // rect() after this element's and its parents' Transform scales, in canvas units.
    UiRect scaled_rect() const;
    // The rectangle in screen pixels (bottom-left origin): scaled_rect() through the root
    // canvas's scale.
    UiRect world_rect() const;
    // Whether a screen point (pixels, bottom-left origin) lies inside world_rect().
    bool contains(glm::vec2 screen_point) const;

    // The layout of this element inside a given parent rectangle.
    UiRect rect_in(const UiRect& parent) const;

    // The nearest Canvas on this object or above it (inactive ones too); nullptr if none.
    Canvas* canvas() const;

    // Shorthands for the two common layouts.
    void stretch_to_parent();  // anchors 0..1, no offset: same rectangle as the parent
    // Both anchors at one point of the parent, a fixed size; keeps the pivot.
    void set_fixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

  private:
    UiRect parent_rect() const;
};

}  // namespace sp
