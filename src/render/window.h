#pragma once
// The game's SDL window with its OpenGL 3.3 core context. Throws RenderError when there is
// no display or no such context. Sizes are in drawable pixels (high-DPI aware).
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace sp::render {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests and benchmarks draw without showing anything
    std::string title = "Strikepoint";
};

class Window {
  public:
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels; 0 x 0 while minimised.
    glm::ivec2 drawable_size() const;
    bool minimized() const;
    bool fullscreen() const;
    void toggle_fullscreen();
    void swap();
    SDL_Window* sdl_window() const { return window_; }
    // The video driver SDL picked ("x11", "wayland", "offscreen").
    std::string driver() const;

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

// Whether a window can be opened here: a display, or an offscreen driver asked for.
bool display_available();
// Makes SDL draw offscreen (EGL) when no display is there; for screenshots and tests.
void use_offscreen_driver_without_display();

}  // namespace sp::render
