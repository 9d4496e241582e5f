/*
 * Scrolls a row of items by moving their parent, with offset_ as the scroll state that place turns
 * into a position. A drag changes the offset directly, a release lets it drift with decaying
 * speed, and settle ends the drift by starting a timed slide to an item. update advances the drift
 * and the slide.
 */
#include "kit/carousel/carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "kit/tween/ease.h"

namespace sp {

namespace {
constexpr float kSettleSpeed = 30.0f;  // canvas units per second below which a drift settles
}

int Carousel::item_count() const {
    return content ? content->transform().child_count() : 0;
}

void Carousel::start() {
    // place may call this before the engine does. homed_ keeps a second call from taking an
    // already scrolled position as home.
    if (!homed_ && content) {
        home_ = content->anchored_position;
        homed_ = true;
    }
}

float Carousel::max_offset() const {
    return std::max(0, item_count() - 1) * std::max(item_spacing, 0.0f);
}

int Carousel::nearest_index() const {
    if (item_spacing <= 0.0f) return 0;
    const int last = std::max(0, item_count() - 1);
    // An offset of 330 with spacing 200 is 1.65 items, which rounds to index 2. With no items the
    // result is 0.
    return std::clamp(static_cast<int>(std::lround(offset_ / item_spacing)), 0, last);
}

void Carousel::place() {
    if (!content) return;
    if (!homed_) start();
    // Later items lie to the right of a row and below in a column.
    glm::vec2 position = home_;
    if (horizontal)
        position.x -= offset_;
    else
        position.y += offset_;
    content->anchored_position = position;
}

void Carousel::settle(int index) {
    const int last = std::max(0, item_count() - 1);
    index = std::clamp(index, 0, last);
    drifting_ = false;
    snapping_ = true;
    snap_from_ = offset_;
    snap_to_ = index * std::max(item_spacing, 0.0f);
    snap_elapsed_ = 0.0f;
    // Listeners hear of the new item when the slide starts, not when it ends. The slide's fields
    // are set before this, so a listener may call snap_to and its slide stands.
    if (index != index_) {
        index_ = index;
        on_item_changed.invoke(index_);
    }
}

void Carousel::snap_to(int index) {
    dragging_ = false;
    settle(index);
}

bool Carousel::snap_to(const GameObject& item) {
    if (!content) return false;
    const Transform& row = content->transform();
    for (int i = 0; i < row.child_count(); ++i) {
        if (&row.child(i)->game_object() == &item) {
            snap_to(i);
            return true;
        }
    }
    return false;
}

void Carousel::next() {
    if (index_ < item_count() - 1) snap_to(index_ + 1);
}

void Carousel::previous() {
    if (index_ > 0) snap_to(index_ - 1);
}

void Carousel::begin_drag() {
    dragging_ = true;
    drifting_ = snapping_ = false;
}

void Carousel::drag(float distance) {
    if (!dragging_) begin_drag();
    if (!std::isfinite(distance)) return;
    offset_ = std::clamp(offset_ + distance, 0.0f, max_offset());
    place();
}

void Carousel::end_drag(float speed) {
    dragging_ = false;
    // A non-finite speed becomes 0, so the next update settles at once.
    speed_ = std::isfinite(speed) ? speed : 0.0f;
    drifting_ = true;
}

void Carousel::update() {
    const float dt = scene().engine().time().unscaled_delta_time();
    if (drifting_) {
        offset_ += speed_ * dt;
        // Exponential decay slows the row alike at any frame rate: with friction 4, a speed of
        // 1000 is about 670 after 0.1 seconds.
        speed_ *= std::exp(-friction * dt);
        const float clamped = std::clamp(offset_, 0.0f, max_offset());
        if (clamped != offset_ || std::abs(speed_) < kSettleSpeed) {
            offset_ = clamped;
            settle(nearest_index());
        }
        place();
    }
    // Not an else branch: a drift that settled above starts its slide in the same update.
    if (snapping_) {
        snap_elapsed_ += dt;
        // A snap_time of zero or less jumps straight to the end and avoids the division.
        const float t = snap_time > 0.0f ? std::min(snap_elapsed_ / snap_time, 1.0f) : 1.0f;
        offset_ = snap_from_ + (snap_to_ - snap_from_) * tween::evaluate(tween::Ease::OutQuad, t);
        if (t >= 1.0f) snapping_ = false;
        place();
    }
}

}  // namespace sp
