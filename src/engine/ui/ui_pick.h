#pragma once
// Touching the UI from outside: the window front end and tests turn a screen point into the
// widget a player would hit.
//
// Draw order: active, enabled root canvases by ascending sort_order (equal orders in creation
// order), each one's active objects depth first (a parent before its children, siblings in
// order). The top-most element under the point that takes touches decides: a Selectable, or
// an Image with raycast_target. The touch goes to the nearest enabled Selectable on that
// element or above it, and only if that one is interactable; so a panel image drawn over a
// button, or a button that is not interactable, blocks what lies under it.
#include <vector>

#include <glm/glm.hpp>

namespace sp {

class Scene;
class Canvas;
class RectTransform;
class Selectable;

// Root canvases in draw order (bottom first).
std::vector<Canvas*> canvases_in_draw_order(const Scene& scene);
// Every active RectTransform under those canvases, in draw order (bottom first).
std::vector<RectTransform*> ui_draw_order(const Scene& scene);

// The widget a touch at screen_point (pixels, bottom-left origin) reaches; nullptr if none.
Selectable* ui_pick(const Scene& scene, glm::vec2 screen_point);
// Picks and taps; returns whether a widget reacted.
bool ui_tap(const Scene& scene, glm::vec2 screen_point);

}  // namespace sp
