#include <cstdlib>

// Mesa's drivers keep a few allocations until the process ends, which LeakSanitizer reports
// as leaks of ours; the drawing tests skip the leak check (the rest of the suite keeps it).
extern "C" int __lsan_is_turned_off() {
    return 1;
}

namespace {
// No display and no sound card needed; a variable set by the caller wins.
const bool headless_drivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
