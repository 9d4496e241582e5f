#pragma once
// The window module's front end: an SDL window with OpenGL, the renderer, the devices and the
// real-time loop that plays a run in it. Opening it throws render::RenderError (no display,
// no OpenGL 3.3, a shader or font failure), which the module's opener turns into its error.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "render/event_sink.h"
#include "render/renderer.h"
#include "render/window.h"

namespace sp::app {

class WindowFrontEnd : public FrontEnd {
  public:
    explicit WindowFrontEnd(const Options& options);

    void add_devices(Engine& engine, std::function<bool()> in_match) override;
    MatchSummary play(Engine& engine, const RunSettings& settings,
                      const std::optional<MatchChoice>& match, double seconds) override;
    void run(Engine& engine, const FrameHooks& hooks, double seconds) override;
    bool screenshot(const std::string& path, std::string& error) const override;
    glm::ivec2 drawable_size() const override { return window_.drawable_size(); }
    std::string description() const override;

  private:
    render::Window window_;
    render::Renderer renderer_;
    std::vector<std::unique_ptr<render::EventSink>> sinks_;
};

}  // namespace sp::app
