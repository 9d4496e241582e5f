// Drawing the team deathmatch at 1280 x 720 in a hidden offscreen window: every bot spawned
// and the HUD up, on whatever OpenGL the machine has (Mesa's llvmpipe here; LP_NUM_THREADS
// sets its threads). Target: a median frame under 16.7 ms (60 frames per second). Reports
// the median and the draw calls and triangles of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <epoxy/gl.h>

#include "app/match_handover.h"
#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "render/render_error.h"
#include "render/renderer.h"
#include "render/window.h"
#include "scenes/gameplay_scenes.h"
#include "services/analytics.h"

namespace {

using namespace sp;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

int bots_in(Scene& scene) {
    return static_cast<int>(scene.find_objects_with_tag("Enemy").size());
}

void BM_RenderTeamDeathmatch(benchmark::State& state) {
    render::use_offscreen_driver_without_display();
    LevelSelection::reset_statics();
    MainMenuManager::reset_statics();
    GunSelection::reset_statics();
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::Renderer> renderer;
    try {
        window = std::make_unique<render::Window>(render::WindowSettings{
            .width = kWidth, .height = kHeight, .vsync = false, .hidden = true});
        renderer = std::make_unique<render::Renderer>();
    } catch (const render::RenderError& e) {
        state.SkipWithError(e.what());
        return;
    }
    Engine engine(EngineConfig{.seed = 3, .echo_log = false});
    engine.application().set_screen_size(kWidth, kHeight);
    register_game_scenes(engine.scenes());
    engine.service<Analytics>().initialise();
    const app::MatchChoice choice{.mode = GameMode::TDM, .map = 2, .level = 0, .scene = "TDM"};
    app::hand_over(choice);
    if (!engine.scenes().load_now(choice.scene)) {
        state.SkipWithError(engine.scenes().last_error().c_str());
        return;
    }
    // Both teams at full strength before measuring.
    for (int i = 0; i < 60 * 30 && bots_in(engine.scene()) < 3; ++i)
        engine.step();
    const glm::ivec2 size = window->drawable_size();
    std::vector<double> frames;
    render::FrameStats stats;
    for (auto _ : state) {
        engine.step();
        const auto begin = std::chrono::steady_clock::now();
        stats = renderer->draw(engine.scene(), size);
        glFinish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["median_ms"] = median * 1000.0;
    state.counters["fps_at_median"] = median > 0.0 ? 1.0 / median : 0.0;
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = stats.instances;
    state.counters["ui_elements"] = stats.ui_elements;
    state.counters["enemies"] = bots_in(engine.scene());
}
BENCHMARK(BM_RenderTeamDeathmatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
