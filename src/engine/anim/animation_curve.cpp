/*
 * Keeps keys sorted by time as they are added, so evaluate can find the two around a time by
 * binary search and blend them linearly.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace sp {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) {
    for (const Key& k : keys)
        add_key(k.time, k.value);
}

void AnimationCurve::add_key(float time, float value) {
    if (!std::isfinite(time) || !std::isfinite(value)) return;
    // Equal times keep the order they were added in, so two keys at one time make a step.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, Key{time, value});
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written negated so that a NaN time reads the first key.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Key& k) { return t < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Keys (0, 10) and (2, 20) read 12.5 at time 0.5.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace sp
