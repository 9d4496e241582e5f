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
#include "engine/engine_fixture.h"
#include "render/frame_stats.h"
#include "render/render_error.h"
#include "render/renderer.h"
#include "render/window.h"

// Opens the test's window or skips the test where this machine cannot draw.
#define SP_OPEN_OR_SKIP(view, engine, pixels) \
    if (!(view).open(engine, pixels)) GTEST_SKIP() << (view).skip_reason

namespace sp::test {

// A window, its renderer and the last picture read back.
class GlView {
  public:
    // Opens the window at `pixels` and gives the engine its size; false (with skip_reason)
    // where there is no GL.
    bool open(Engine& engine, glm::ivec2 pixels);
    void close();

    // Draws the active scene at the window's size and reads the picture back.
    render::FrameStats draw(Engine& engine);
    // RGBA of the last drawn picture, (0, 0) the bottom-left pixel; -1s outside.
    glm::ivec4 pixel(int x, int y) const;
    glm::ivec4 pixel(glm::vec2 p) const {
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // How many pixels in [min, max) differ from `other`'s by more than `tolerance`.
    int count_changed(const std::vector<uint8_t>& other, glm::ivec2 min, glm::ivec2 max,
                      int tolerance) const;

    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::Renderer> renderer;
    glm::ivec2 size{0};
    std::vector<uint8_t> pixels;
    std::string skip_reason;
};

class GlTest : public EngineTest {
  protected:
    GlView view;
    void TearDown() override {
        EngineTest::TearDown();
        view.close();
    }
};

// Colour tests: which channel dominates.
inline bool reddish(glm::ivec4 c) {
    return c.x > 120 && c.x > c.y * 2 && c.x > c.z * 2;
}
inline bool bluish(glm::ivec4 c) {
    return c.z > c.x && c.z > 90;
}

}  // namespace sp::test
