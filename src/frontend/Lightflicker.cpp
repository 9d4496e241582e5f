/*
 * Scales clamped noise between the two intensities on each update: with 0.5 and 2.5, noise of 0.25
 * gives 1.0.
 */
#include "frontend/Lightflicker.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene3d/light.h"
#include "engine/util/noise.h"

namespace sp {

void Lightflicker::start() {
    randomintensity = scene().engine().random().range(0.0f, 6.0f);
}

void Lightflicker::update() {
    // Looked up on each update, so an object without a light is skipped.
    Light* light = get_component<Light>();
    if (!light) return;
    const float seconds = scene().engine().time().time();
    const float n = std::clamp(perlin_noise(randomintensity, seconds), 0.0f, 1.0f);
    light->intensity = minFlickerIntensity + (maxFlickerIntensity - minFlickerIntensity) * n;
}

}  // namespace sp
