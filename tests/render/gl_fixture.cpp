/*
 * Opens an offscreen GL window for a test, draws the engine's scene into it and copies the picture
 * to memory for pixel checks. open must succeed before draw; pixel and count_changed read only the
 * copy that the last draw left in pixels. To compare two frames, a test copies pixels before
 * drawing again.
 */
#include "render/gl_fixture.h"

#include <cstdlib>
#include <string>

#include <epoxy/gl.h>

namespace sp::test {

bool GlView::open(Engine& engine, glm::ivec2 pixels_size) {
    // Offscreen (EGL) unless the caller picked a driver: no display needed, nothing shown.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        window = std::make_unique<render::Window>(render::WindowSettings{
            .width = pixels_size.x, .height = pixels_size.y, .vsync = false, .hidden = true});
        renderer = std::make_unique<render::Renderer>();
    } catch (const render::RenderError& e) {
        renderer.reset();
        window.reset();
        skip_reason = std::string("no OpenGL 3.3 here: ") + e.what();
        return false;
    }
    // The drawable may differ from the size asked for, so the engine and the readback both use the
    // real one.
    size = window->drawable_size();
    engine.application().set_screen_size(size.x, size.y);
    return true;
}

void GlView::close() {
    // The renderer was built on the window's GL context, so it goes first.
    renderer.reset();
    window.reset();
}

render::FrameStats GlView::draw(Engine& engine) {
    render::FrameStats stats = renderer->draw(engine.scene(), size);
    pixels.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return stats;
}

glm::ivec4 GlView::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return glm::ivec4(-1);
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

int GlView::count_changed(const std::vector<uint8_t>& other, glm::ivec2 min, glm::ivec2 max,
                          int tolerance) const {
    int n = 0;
    min = glm::max(min, glm::ivec2(0));
    max = glm::min(max, size);
    for (int y = min.y; y < max.y; ++y)
        for (int x = min.x; x < max.x; ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
            // Alpha is ignored and a pixel counts once however many channels differ; at tolerance
            // 8, 100 against 108 is unchanged and 109 is not.
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(pixels[i + c]) - int(other[i + c])) > tolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

}  // namespace sp::test
