#include "render/gl_fixture.h"

#include <cstdlib>
#include <string>

#include <epoxy/gl.h>

namespace sp::test {

bool GlTest::open(glm::ivec2 pixels_size) {
    // ctest sets the offscreen driver; a bare run of the binary gets it too when no display.
    render::use_offscreen_driver_without_display();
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
    size = window->drawable_size();
    engine.application().set_screen_size(size.x, size.y);
    return true;
}

void GlTest::TearDown() {
    engine_owner.reset();
    renderer.reset();
    window.reset();
}

render::FrameStats GlTest::draw() {
    render::FrameStats stats = renderer->draw(engine.scene(), size);
    pixels.assign(static_cast<size_t>(size.x * size.y * 4), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return stats;
}

glm::ivec4 GlTest::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return glm::ivec4(-1);
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

int GlTest::count_unlike(glm::ivec2 min, glm::ivec2 max, glm::ivec3 colour, int tolerance) const {
    int n = 0;
    for (int y = min.y; y < max.y; ++y)
        for (int x = min.x; x < max.x; ++x) {
            glm::ivec3 d = glm::abs(glm::ivec3(pixel(x, y)) - colour);
            if (d.x > tolerance || d.y > tolerance || d.z > tolerance) ++n;
        }
    return n;
}

}  // namespace sp::test
