#include "scenes/hud/fit_between.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace sp {

void FitBetween::start() {
    rect_ = get_component<RectTransform>();
    if (rect_) home_x_ = rect_->anchored_position.x;
    update();
}

// The window may change shape, a neighbour may move: fit again when anything did.
void FitBetween::update() {
    if (!watch_.changed({rect_.get(), left.get(), right.get()})) return;
    fit();
    watch_.changed({rect_.get(), left.get(), right.get()});  // take in what the fit wrote
}

void FitBetween::fit() {
    if (!rect_ || !left || !right) return;
    const float from = left->scaled_rect().max().x + margin;
    const float to = right->scaled_rect().min.x - margin;
    const float width = rect_->size_delta.x;
    if (width <= 0.0f || to <= from) return;
    const float scale = std::min(1.0f, (to - from) / width);
    // Where the built position puts the row's pivot, in the parent's canvas units.
    const Transform* parent = transform().parent();
    const RectTransform* box =
        parent ? parent->game_object().get_component<RectTransform>() : nullptr;
    if (!box) return;
    const UiRect area = box->rect();
    const float pivot_x = area.min.x + area.size.x * rect_->anchor_min.x + home_x_;
    const float before = width * scale * rect_->pivot.x;
    const float after = width * scale - before;
    const float x = std::clamp(pivot_x, from + before, to - after);
    rect_->anchored_position.x = home_x_ + (x - pivot_x);
    const glm::vec3 size{scale, scale, 1.0f};
    if (transform().local_scale() != size) transform().set_local_scale(size);
}

}  // namespace sp
