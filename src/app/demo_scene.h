#pragma once
// A small scene of engine parts only, to show the engine running headless.
#include "engine/core/scene.h"

namespace sp::app {

constexpr const char* kDemoScene = "Demo";
void build_demo_scene(Scene& scene);

}  // namespace sp::app
