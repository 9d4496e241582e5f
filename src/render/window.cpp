/*
 * Opens an SDL window with its OpenGL context, reports its state and swaps its buffers. The
 * constructor acquires the video subsystem, the window and the context in that order, and a
 * failure releases whatever was already acquired before throwing, because the destructor does not
 * run for an object whose constructor threw. The offscreen fallback only sets a hint that SDL
 * reads when video starts, so it has to be called before a Window is constructed.
 */
#include "render/window.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "render/render_error.h"

namespace sp::render {

namespace {

std::string sdl_error(const std::string& what) {
    return what + ": " + SDL_GetError();
}

// SDL applies these attributes when it creates the window and the context, so they must be set
// before SDL_CreateWindow.
void request_core_context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

bool display_available() {
    // The hint falls back to the SDL_VIDEODRIVER variable.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // An empty value counts as unset, here and for the two display variables below.
    if (driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void use_offscreen_driver_without_display() {
    if (!display_available()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

Window::Window(const WindowSettings& settings) {
    // The devices may run SDL's event loop for their own subsystems; video is ours.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw RenderError(sdl_error("no display for the window (SDL video)"));
    request_core_context();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window_) {
        // The message is built before the cleanup, since later SDL calls may replace the text that
        // SDL_GetError() returns.
        std::string why = sdl_error("cannot open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(why);
    }
    context_ = SDL_GL_CreateContext(window_);
    // epoxy encodes the version as major * 10 + minor, so 33 means 3.3. The query needs a current
    // context, which SDL_GL_CreateContext has just made current.
    if (!context_ || epoxy_gl_version() < 33) {
        std::string why = context_ ? "OpenGL 3.3 core is not available (got " +
                                         std::to_string(epoxy_gl_version()) + ")"
                                   : sdl_error("OpenGL 3.3 core is not available");
        if (context_) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(why);
    }
    // Adaptive sync first, plain vsync where the driver has no such thing.
    if (settings.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawable_size() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (minimized()) return {0, 0};
    return {w, h};
}

bool Window::minimized() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Window::fullscreen() const {
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so a non-zero result
    // matches either mode.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggle_fullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

std::string Window::driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is initialised, and a std::string must not be built
    // from null.
    return name ? name : "";
}

}  // namespace sp::render
