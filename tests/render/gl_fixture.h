#pragma once
// Tests that draw: a hidden window (SDL's offscreen EGL driver under ctest) with a renderer
// over a headless engine. Skips when this machine has no OpenGL 3.3.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "render/frame_stats.h"
#include "render/render_error.h"
#include "render/renderer.h"
#include "render/window.h"

// Opens the test's window or skips the test where this machine cannot draw.
#define SP_OPEN_OR_SKIP(pixels) \
    if (!open(pixels)) GTEST_SKIP() << skip_reason

namespace sp::test {

class GlTest : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> engine_owner =
        std::make_unique<Engine>(EngineConfig{.echo_log = false});
    Engine& engine = *engine_owner;
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::Renderer> renderer;
    glm::ivec2 size{0};

    // Opens the window at `pixels`; false (with skip_reason) where there is no GL.
    bool open(glm::ivec2 pixels);
    std::string skip_reason;
    void TearDown() override;

    Scene& scene() { return engine.scene(); }
    // Draws the active scene at the window's size and reads the picture back.
    render::FrameStats draw();
    // RGBA of the last drawn picture, (0, 0) the bottom-left pixel.
    glm::ivec4 pixel(int x, int y) const;
    glm::ivec4 pixel(glm::vec2 p) const {
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // How many pixels of the rectangle (bottom-left origin, pixels) differ from `colour` by
    // more than `tolerance` per channel.
    int count_unlike(glm::ivec2 min, glm::ivec2 max, glm::ivec3 colour, int tolerance) const;

    std::vector<uint8_t> pixels;
};

// Colour tests: which channel dominates.
inline bool reddish(glm::ivec4 c) {
    return c.x > 120 && c.x > c.y * 2 && c.x > c.z * 2;
}
inline bool bluish(glm::ivec4 c) {
    return c.z > c.x && c.z > 90;
}

}  // namespace sp::test
