#include "scenes/hud/tutorial_hand.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace sp {

namespace {

// 0 at the start, 1 half way through the period, 0 again at its end, easing at both ends.
float swing(float seconds, float period) {
    if (period <= 0.0f) return 0.0f;
    constexpr float kTau = 6.2831853f;
    return 0.5f - 0.5f * std::cos(kTau * std::fmod(seconds, period) / period);
}

}  // namespace

glm::vec2 TutorialHand::position_at(float seconds) const {
    return from + (to - from) * swing(seconds, period);
}

float TutorialHand::scale_at(float seconds) const {
    return 1.0f - press * swing(seconds, period);
}

void TutorialHand::awake() {
    if (auto* rect = get_component<RectTransform>()) size_ = rect->size_delta;
}

void TutorialHand::on_enable() {
    shown_ = 0.0f;  // every showing starts the gesture from its beginning
    apply();
}

void TutorialHand::update() {
    shown_ += scene().engine().time().unscaled_delta_time();
    apply();
}

void TutorialHand::apply() const {
    auto* rect = get_component<RectTransform>();
    if (!rect) return;
    rect->anchored_position = position_at(shown_);
    rect->size_delta = size_ * scale_at(shown_);
}

}  // namespace sp
