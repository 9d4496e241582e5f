#include "kit/uianim/ui_animation.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace sp::uianim {

namespace {
const std::string kNothing;
}

Clip& UiAnimation::add(Clip clip) {
    for (const Track& t : clip.tracks) {
        if (!t.element) continue;
        const bool known = std::any_of(homes_.begin(), homes_.end(), [&](const Home& h) {
            return h.element.get() == t.element.get();
        });
        if (!known) homes_.push_back({t.element, t.element->anchored_position});
    }
    clip.duration = std::max(clip.duration, 0.0f);
    clips_.push_back(std::move(clip));
    return clips_.back();
}

const Clip* UiAnimation::find(std::string_view name) const {
    for (const Clip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool UiAnimation::play(std::string_view name) {
    const Clip* clip = find(name);
    if (!clip) return false;
    if (clip->direction == Direction::Out && !is_active_and_enabled()) {
        // Already out of sight: left pending, the slide would run the next time it is shown.
        go_home();
        return true;
    }
    playing_ = static_cast<int>(clip - clips_.data());
    elapsed_ = 0.0f;
    apply(*clip, 0.0f);
    return true;
}

void UiAnimation::close() {
    if (closing_) return;  // a second tap while it slides out
    const Clip* out = find(kOut);
    if (!out || out->direction != Direction::Out || !is_active_and_enabled()) {
        game_object().set_active(false);
        return;
    }
    play(kOut);
    closing_ = true;
}

void UiAnimation::on_disable() {
    // Hidden half way through an out (a close's own hide comes after the out's end): nothing
    // more to see, and the next showing starts home.
    if (playing_ >= 0 && clips_[static_cast<size_t>(playing_)].direction == Direction::Out) {
        closing_ = false;
        go_home();
    }
}

void UiAnimation::go_home() {
    playing_ = -1;
    elapsed_ = 0.0f;
    for (const Home& h : homes_)
        if (h.element) h.element->anchored_position = h.position;
}

const std::string& UiAnimation::playing_name() const {
    return playing_ >= 0 ? clips_[static_cast<size_t>(playing_)].name : kNothing;
}

float UiAnimation::length(std::string_view name) const {
    const Clip* clip = find(name);
    if (!clip) return 0.0f;
    float longest_delay = 0.0f;
    for (const Track& t : clip->tracks)
        longest_delay = std::max(longest_delay, t.delay);
    return clip->duration + longest_delay;
}

void UiAnimation::update() {
    if (playing_ < 0) return;
    const Clip& clip = clips_[static_cast<size_t>(playing_)];
    elapsed_ += scene().engine().time().unscaled_delta_time();
    apply(clip, elapsed_);
    if (elapsed_ < length(clip.name)) return;
    playing_ = -1;
    if (!closing_) return;
    // The triggers hear this hide while `closing` still holds, and leave the out alone.
    game_object().set_active(false);
    closing_ = false;
    go_home();
}

glm::vec2 UiAnimation::home_of(const RectTransform& element) const {
    for (const Home& h : homes_)
        if (h.element.get() == &element) return h.position;
    return element.anchored_position;
}

void UiAnimation::apply(const Clip& clip, float elapsed) const {
    for (const Track& t : clip.tracks) {
        if (!t.element) continue;
        const float local = elapsed - t.delay;
        const float progress = clip.duration > 0.0f ? std::clamp(local / clip.duration, 0.0f, 1.0f)
                                                    : (local >= 0.0f ? 1.0f : 0.0f);
        const float eased = tween::evaluate(clip.ease, progress);
        // In: from the offset to home. Out: from home to the offset.
        const float away = clip.direction == Direction::In ? 1.0f - eased : eased;
        t.element->anchored_position = home_of(*t.element) + t.offset * away;
    }
}

}  // namespace sp::uianim
