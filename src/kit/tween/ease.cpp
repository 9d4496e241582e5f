/*
 * Turns a curve name into an Ease and an Ease into a number. Only the in-curve of each family is
 * computed directly; evaluate mirrors it to get the out and in-out forms, except for InOutBack,
 * which has its own formula. Lookup and evaluation both work from the enum's numeric values, so
 * its order is part of the logic.
 */
#include "kit/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/util/log.h"
#include "engine/util/mathf.h"

namespace sp::tween {

namespace {

// Entry i must name the Ease with value i: find_ease casts the index to Ease and ease_name indexes
// by the value.
constexpr std::array<std::string_view, 31> kNames = {
    "linear",          "easeInQuad",     "easeOutQuad",      "easeInOutQuad", "easeInCubic",
    "easeOutCubic",    "easeInOutCubic", "easeInQuart",      "easeOutQuart",  "easeInOutQuart",
    "easeInQuint",     "easeOutQuint",   "easeInOutQuint",   "easeInSine",    "easeOutSine",
    "easeInOutSine",   "easeInExpo",     "easeOutExpo",      "easeInOutExpo", "easeInCirc",
    "easeOutCirc",     "easeInOutCirc",  "easeInBack",       "easeOutBack",   "easeInOutBack",
    "easeInElastic",   "easeOutElastic", "easeInOutElastic", "easeInBounce",  "easeOutBounce",
    "easeInOutBounce",
};

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, hence the casts to unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

constexpr float kBack = 1.70158f;

// Four parabola pieces joined end to end. The first reaches 7.5625 / 2.75^2 = 1 at t = 1 / 2.75,
// and the last ends at 0.015625 + 0.984375 = 1.
float out_bounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float in_elastic(float t) {
    // At 0 the formula gives about -0.0005, so the ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t;
    return -std::pow(2.0f, 10.0f * t - 10.0f) *
           std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}

float in_expo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}

float in_back(float t) {
    return t * t * ((kBack + 1.0f) * t - kBack);
}

float in_out_back(float t) {
    constexpr float s = kBack * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// The in-curves; out and in-out curves are built from them by symmetry.
float in_curve(int family, float t) {
    switch (family) {
        case 0:
            return t * t;
        case 1:
            return t * t * t;
        case 2:
            return t * t * t * t;
        case 3:
            return t * t * t * t * t;
        case 4:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case 5:
            return in_expo(t);
        case 6:
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case 7:
            return in_back(t);
        case 8:
            return in_elastic(t);
        // Bounce is written in its out form, so flipping time and value gives the in form.
        default:
            return 1.0f - out_bounce(1.0f - t);
    }
}

}  // namespace

std::optional<Ease> find_ease(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (same_ignoring_case(name, kNames[i])) return static_cast<Ease>(i);
    return std::nullopt;
}

Ease ease_named(std::string_view name) {
    if (auto e = find_ease(name)) return *e;
    log("Tween: unknown ease curve '", name, "', using linear");
    return Ease::Linear;
}

std::string_view ease_name(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

float evaluate(Ease ease, float t) {
    // NaN and both infinities count as 0, so even positive infinity gives the start, not the end.
    t = std::isfinite(t) ? clamp01(t) : 0.0f;
    if (ease == Ease::Linear) return t;
    if (ease == Ease::InOutBack) return in_out_back(t);  // Penner's wider overshoot
    // After Linear the curves come in threes: in, out, in-out. InOutCubic is 6, so index 5, family
    // 1, remainder 2; at t = 0.75 it gives 1 - 0.5 * 0.5^3 = 0.9375.
    int index = static_cast<int>(ease) - 1;
    int family = index / 3;
    switch (index % 3) {
        case 0:
            return in_curve(family, t);
        case 1:
            return 1.0f - in_curve(family, 1.0f - t);
        default:
            return t < 0.5f ? 0.5f * in_curve(family, 2.0f * t)
                            : 1.0f - 0.5f * in_curve(family, 2.0f - 2.0f * t);
    }
}

}  // namespace sp::tween
