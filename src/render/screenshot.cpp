/*
 * Reads the back buffer as RGBA, makes it opaque, turns it upside down and writes it as a PNG.
 */
#include "render/screenshot.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace sp::render {

bool save_screenshot(const std::string& path, glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "the window has no drawable area (minimised?)";
        return false;
    }
    const auto w = static_cast<size_t>(size.x);
    const auto h = static_cast<size_t>(size.y);
    std::vector<unsigned char> pixels(w * h * 4);
    // Rows are packed without padding, as the index arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Blending can leave any alpha in the framebuffer; 255 keeps the picture from turning
    // see-through in a viewer.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    // OpenGL rows start at the bottom; PNG rows at the top.
    std::vector<unsigned char> flipped(pixels.size());
    // With h = 3, output row 0 is copied from source row 2.
    for (size_t y = 0; y < h; ++y)
        std::memcpy(&flipped[y * w * 4], &pixels[(h - 1 - y) * w * 4], w * 4);
    // Cleared first so that a stale code from an earlier call is not reported as the reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, flipped.data(), size.x * 4)) {
        error =
            "cannot write '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace sp::render
