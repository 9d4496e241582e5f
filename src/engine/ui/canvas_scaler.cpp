/*
 * Computes a canvas's pixels per unit from the screen size or a constant. Unusable settings come
 * back from scale_for() as 0, which scale_factor() turns into the fallback of 1.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/util/log.h"
#include "engine/util/mathf.h"

namespace sp {

namespace {

// Zero or negative sizes would break the division or the logarithm in scale_for().
bool usable(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && v.x > 0 && v.y > 0;
}

}  // namespace

float CanvasScaler::scale_for(glm::vec2 screen, glm::vec2 reference, float match) {
    if (!usable(screen) || !usable(reference) || std::isnan(match)) return 0.0f;
    float log_w = std::log2(screen.x / reference.x);
    float log_h = std::log2(screen.y / reference.y);
    // A 1600x600 screen against 800x600 gives logs 1 and 0; match 0.5 blends them to 0.5, a scale
    // of about 1.41.
    return std::exp2(lerp_unclamped(log_w, log_h, clamp01(match)));
}

float CanvasScaler::fallback(const char* why) const {
    if (!warned_) log("CanvasScaler on '", name(), "': ", why, "; using scale 1");
    // One flag serves both causes, so a scaler logs only its first problem.
    warned_ = true;
    return 1.0f;
}

float CanvasScaler::scale_factor() const {
    if (ui_scale_mode == CanvasScaleMode::ConstantPixelSize) {
        if (!std::isfinite(constant_scale_factor) || constant_scale_factor <= 0.0f)
            return fallback("constant scale factor is not positive");
        return constant_scale_factor;
    }
    const Application& app = scene().engine().application();
    glm::vec2 screen(static_cast<float>(app.screen_width()),
                     static_cast<float>(app.screen_height()));
    float s = scale_for(screen, reference_resolution, match_width_or_height);
    if (!std::isfinite(s) || s <= 0.0f)
        return fallback("reference resolution or match is not usable");
    return s;
}

}  // namespace sp
