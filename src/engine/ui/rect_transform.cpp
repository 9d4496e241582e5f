/*
 * Works out an element's rectangle on demand; nothing is cached, so a changed field shows in the
 * next call. rect() climbs through parent_rect() to the root canvas or the screen, and rect_in()
 * applies each level's anchors on the way back. scaled_rect() then adds the Transform scales, and
 * world_rect() turns the result into pixels for contains().
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace sp {

// On one axis, with parent 0..200, both anchors 0.5, size_delta 100, pivot 0.5 and position 10: lo
// and hi are 100, the pivot lands at 110 and the result starts at 60, 100 wide.
UiRect RectTransform::rect_in(const UiRect& parent) const {
    glm::vec2 lo = parent.min + anchor_min * parent.size;
    glm::vec2 hi = parent.min + anchor_max * parent.size;
    glm::vec2 size = (hi - lo) + size_delta;
    const glm::vec2 shift(transform().local_position());
    glm::vec2 pivot_at = lo + (hi - lo) * pivot + anchored_position + shift;
    return {pivot_at - size * pivot, size};
}

// Objects without a RectTransform are skipped on the way up, and the nearest one found gives its
// unscaled rect().
UiRect RectTransform::parent_rect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* above = t->game_object().get_component<RectTransform>()) return above->rect();
    if (Canvas* c = canvas()) return {glm::vec2(0.0f), c->root_canvas().size()};
    const Application& app = scene().engine().application();
    return {glm::vec2(0.0f), glm::vec2(static_cast<float>(app.screen_width()),
                                       static_cast<float>(app.screen_height()))};
}

UiRect RectTransform::rect() const {
    // Ends the climb: a root canvas's own anchors and offsets are ignored.
    if (auto* own = get_component<Canvas>(); own && own->is_root())
        return {glm::vec2(0.0f), own->size()};
    return rect_in(parent_rect());
}

// Applies scales from the element outwards, each about the pivot of that level's unscaled
// rectangle. For 0..100 with pivot 0.5 and scale 0.5, p is 50 and the result is 25..75.
UiRect RectTransform::scaled_rect() const {
    UiRect r = rect();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const auto* rt = t->game_object().get_component<RectTransform>();
        if (!rt) continue;
        // The root canvas's own Transform scale is left out; world_rect() applies its
        // scale_factor() instead.
        if (auto* c = t->game_object().get_component<Canvas>(); c && c->is_root()) break;
        const glm::vec2 s(t->local_scale());
        if (s == glm::vec2(1.0f)) continue;
        const UiRect own = rt == this ? rect() : rt->rect();
        const glm::vec2 p = own.min + own.size * rt->pivot;
        r = {p + (r.min - p) * s, r.size * s};
        // A negative scale (an ease overshooting 0) mirrors the rectangle: the same area.
        for (int axis = 0; axis < 2; ++axis)
            if (s[axis] < 0.0f) {
                // The minimum moves before the size flips, since it needs the negative size: a
                // start of 75 and size of -50 become 25 and 50.
                r.min[axis] += r.size[axis];
                r.size[axis] = -r.size[axis];
            }
    }
    return r;
}

UiRect RectTransform::world_rect() const {
    Canvas* c = canvas();
    float scale = c ? c->scale_factor() : 1.0f;
    UiRect r = scaled_rect();
    return {r.min * scale, r.size * scale};
}

bool RectTransform::contains(glm::vec2 screen_point) const {
    return world_rect().contains(screen_point);
}

Canvas* RectTransform::canvas() const {
    return game_object().get_component_in_parent<Canvas>(true);
}

// With no size_delta or offset the pivot cancels out, so any pivot gives the parent's rectangle; a
// local position still shifts it.
void RectTransform::stretch_to_parent() {
    anchor_min = glm::vec2(0.0f);
    anchor_max = glm::vec2(1.0f);
    size_delta = glm::vec2(0.0f);
    anchored_position = glm::vec2(0.0f);
}

void RectTransform::set_fixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchor_min = anchor;
    anchor_max = anchor;
    size_delta = size;
    anchored_position = position;
}

}  // namespace sp
