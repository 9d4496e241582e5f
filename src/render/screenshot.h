#pragma once
// Saves what the current framebuffer shows as a PNG file.
#include <string>

#include <glm/glm.hpp>

namespace sp::render {

// Reads `size` pixels of the drawn (not yet swapped) frame. Returns false and fills `error`
// when the file cannot be written.
bool save_screenshot(const std::string& path, glm::ivec2 size, std::string& error);

}  // namespace sp::render
