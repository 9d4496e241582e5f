#pragma once
// Loads the window module and opens its window. The module is looked for next to the
// executable only (installed: <libdir>/strikepoint, in a build folder: beside it), never
// through the environment or the current folder.
#include <memory>
#include <string>

#include "app/front_end.h"
#include "app/options.h"

namespace sp::app {

// The window, or null with the reason in `error` (no module, a module that does not load or
// does not fit this build, no display, no OpenGL 3.3, ...). The module stays loaded until the
// process ends.
std::unique_ptr<FrontEnd> open_window(const Options& options, std::string& error);

}  // namespace sp::app
