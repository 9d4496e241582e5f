/*
 * Turns a screen point into the widget that gets the touch. The canvases are sorted back to front
 * and flattened into one list of rects, and picking walks that list from its end, so what is drawn
 * last is tested first. The first element that both takes touches and holds the point settles the
 * result, even when that result is null.
 */
#include "engine/ui/ui_pick.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace sp {

namespace {

// Pre-order walk, so children land after their parent and count as drawn over it. An inactive
// object or a disabled nested canvas cuts off its whole subtree.
void collect(const GameObject& go, std::vector<RectTransform*>& out) {
    if (!go.active_in_hierarchy()) return;
    if (const auto* nested = go.get_component<Canvas>(); nested && !nested->enabled()) return;
    if (auto* rt = go.get_component<RectTransform>()) out.push_back(rt);
    for (const Transform* child : go.transform().children())
        collect(child->game_object(), out);
}

template <class T>
T* first_enabled(const GameObject& go) {
    for (T* c : go.get_components<T>())
        if (c->is_active_and_enabled()) return c;
    return nullptr;
}

bool takes_touches(const GameObject& go) {
    if (first_enabled<Selectable>(go)) return true;
    for (Image* img : go.get_components<Image>())
        if (img->is_active_and_enabled() && img->raycast_target) return true;
    return false;
}

// Starts at the element itself and climbs, so an image inside a button resolves to the button.
// Disabled Selectables are passed over; whether the result is interactable is left to the caller.
Selectable* handler_for(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (Selectable* s = first_enabled<Selectable>(t->game_object())) return s;
    return nullptr;
}

}  // namespace

std::vector<Canvas*> canvases_in_draw_order(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.find_objects_of_type<Canvas>())
        if (c->is_active_and_enabled() && c->is_root()) roots.push_back(c);
    // Stable, so canvases with equal sort_order keep the order in which the scene listed them.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    return roots;
}

std::vector<RectTransform*> ui_draw_order(const Scene& scene) {
    std::vector<RectTransform*> out;
    for (Canvas* c : canvases_in_draw_order(scene))
        collect(c->game_object(), out);
    return out;
}

Selectable* ui_pick(const Scene& scene, glm::vec2 screen_point) {
    std::vector<RectTransform*> order = ui_draw_order(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const GameObject& go = (*it)->game_object();
        if (!takes_touches(go) || !(*it)->contains(screen_point)) continue;
        Selectable* s = handler_for(go);
        return s && s->is_interactable() ? s : nullptr;
    }
    return nullptr;
}

bool ui_tap(const Scene& scene, glm::vec2 screen_point) {
    Selectable* s = ui_pick(scene, screen_point);
    return s && s->tap(screen_point);
}

}  // namespace sp
