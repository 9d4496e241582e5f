/*
 * Compares what a set of elements' rectangles depend on with what was stored at the previous call.
 * Every look goes through changed(), which checks the screen size, then the elements and their
 * transform versions, then the layout fields of the stored chain and the scaler's settings. When
 * the elements or versions differ, collect() rebuilds the chain and scaler through add_chain().
 */
#include "engine/ui/layout_watch.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace sp {

LayoutWatch::Fields LayoutWatch::fields_of(const RectTransform& r) {
    return {r.anchor_min, r.anchor_max, r.pivot, r.size_delta, r.anchored_position};
}

LayoutWatch::Scaler LayoutWatch::scaler_of(const CanvasScaler& s) {
    return {s.ui_scale_mode, s.reference_resolution, s.match_width_or_height,
            s.constant_scale_factor};
}

// Order counts: the same elements listed in another order are taken as different. A null matches
// only a null in the same place.
bool LayoutWatch::same_elements(std::initializer_list<const RectTransform*> elements) const {
    if (elements.size() != elements_.size()) return false;
    size_t i = 0;
    for (const RectTransform* e : elements) {
        const Element& seen = elements_[i++];
        if (e != seen.element || (e && e->transform().version() != seen.version)) return false;
    }
    return true;
}

// Ancestors shared by several elements are stored once: two siblings under one panel in a root
// canvas give four entries, not six. The walk ends at the root canvas, whose rectangle reads
// nothing above it.
void LayoutWatch::add_chain(const RectTransform& element) {
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        const GameObject& go = t->game_object();
        if (RectTransform* rect = go.get_component<RectTransform>()) {
            const bool known = std::any_of(chain_.begin(), chain_.end(),
                                           [&](const Watched& w) { return w.rect == rect; });
            if (!known) chain_.push_back({rect, fields_of(*rect)});
        }
        const auto* canvas = go.get_component<Canvas>();
        if (canvas && canvas->is_root()) {
            if (!scaler_) scaler_ = go.get_component<CanvasScaler>();
            return;
        }
    }
}

void LayoutWatch::collect(std::initializer_list<const RectTransform*> elements) {
    elements_.clear();
    chain_.clear();
    scaler_.reset();
    for (const RectTransform* e : elements) {
        elements_.push_back({e, e ? e->transform().version() : 0});
        if (e) add_chain(*e);
    }
    if (scaler_) scaler_seen_ = scaler_of(*scaler_);
}

bool LayoutWatch::changed(std::initializer_list<const RectTransform*> elements) {
    bool changed = !looked_;
    looked_ = true;
    const RectTransform* any = nullptr;
    for (const RectTransform* e : elements)
        if (e && !any) any = e;
    if (any) {
        const Application& app = any->scene().engine().application();
        const glm::ivec2 screen{app.screen_width(), app.screen_height()};
        changed |= screen != screen_;
        screen_ = screen;
    }
    // collect() stores fresh fields and scaler settings, so there is nothing left to compare after
    // it.
    if (!same_elements(elements)) {
        collect(elements);  // a re-parenting may have changed the chains
        return true;
    }
    for (Watched& w : chain_) {
        const RectTransform* rect = w.rect.get();
        if (!rect) {
            collect(elements);
            return true;
        }
        const Fields now = fields_of(*rect);
        // The loop goes on after a difference, so every entry is brought up to date; stopping
        // early would report the later ones again on the next call.
        if (now == w.seen) continue;
        w.seen = now;
        changed = true;
    }
    if (scaler_) {
        const Scaler now = scaler_of(*scaler_);
        changed |= !(now == scaler_seen_);
        scaler_seen_ = now;
    }
    return changed;
}

}  // namespace sp
