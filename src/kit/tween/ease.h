#pragma once
// Ease curves by name, the usual Penner set: "linear", "easeInQuad", "easeOutQuad",
// "easeInOutQuad", the same for Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic and
// Bounce. Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot on the way.
#include <optional>
#include <string_view>

namespace sp::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve of a name; case is ignored ("easeInOutBack", "EaseInOutBack"). Empty if unknown.
std::optional<Ease> find_ease(std::string_view name);
// Like find_ease, but an unknown name is logged and gives Linear.
Ease ease_named(std::string_view name);
std::string_view ease_name(Ease ease);

// The eased value of t, with t clamped to [0, 1].
float evaluate(Ease ease, float t);

}  // namespace sp::tween
