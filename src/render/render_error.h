#pragma once
// What the window front end throws when it cannot run at all: no display, no OpenGL 3.3, a
// shader that does not compile, a missing font. The executable prints it and exits with 2.
#include <stdexcept>
#include <string>

namespace sp::render {

class RenderError : public std::runtime_error {
  public:
    explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace sp::render
