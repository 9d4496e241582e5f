/*
 * Picks a match value from the window's aspect ratio once, at awake, and writes it to the scene's
 * canvas scalers.
 */
#include "frontend/ScreenResolutionHandler.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_scaler.h"

namespace sp {

std::optional<float> ScreenResolutionHandler::match_for(float aspect, float reference) {
    // Written as a negation so that a NaN aspect also leaves the scalers alone. With a reference
    // of 1.5, 1920x1080 (1.78) gives 0.8 and 1920x1200 (1.6) gives 0.
    if (!(aspect > reference)) return std::nullopt;
    if (aspect >= 2.0f) return 1.0f;
    if (aspect > 1.7f) return 0.8f;
    return 0.0f;
}

void ScreenResolutionHandler::awake() {
    Instance = this;
    fit();
}

void ScreenResolutionHandler::on_destroy() {
    // A later instance may hold the pointer by now, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void ScreenResolutionHandler::fit() const {
    const Application& app = scene().engine().application();
    if (app.screen_height() <= 0) return;  // a minimised window has no shape to fit
    const float aspect = static_cast<float>(app.screen_width()) / app.screen_height();
    const std::optional<float> match = match_for(aspect, referenceAspectRatio);
    if (!match) return;
    for (CanvasScaler* scaler : scene().find_objects_of_type<CanvasScaler>(true))
        scaler->match_width_or_height = *match;
}

}  // namespace sp
