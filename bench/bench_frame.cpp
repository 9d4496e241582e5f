// Frame cost of a busy scene, its heap traffic once running, and scene build/load time.
// The allocation counter replaces the global operator new with malloc underneath.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"

namespace {

std::atomic<long> allocations{0};

class Busy : public sp::Component {
  public:
    int ticks = 0;
    int timer_fires = 0;
    int routine_steps = 0;

  protected:
    void start() override {
        invoke_repeating("pulse", 0.0f, 0.05f, [this] { ++timer_fires; });
        start_routine(loop());
    }
    void update() override { ticks += 1; }

  private:
    sp::Routine loop() {
        for (;;) {
            co_await sp::next_frame();
            ++routine_steps;
        }
    }
};

void build_busy_scene(sp::Scene& scene) {
    for (int i = 0; i < 1000; ++i) {
        sp::GameObject& go = scene.create("busy");
        go.transform().set_position({static_cast<float>(i), 0.0f, 0.0f});
        go.add_component<Busy>();
    }
}

void BM_FrameWith1000BusyObjects(benchmark::State& state) {
    sp::Engine engine(sp::EngineConfig{.echo_log = false});
    engine.scenes().add_scene("Busy", build_busy_scene);
    engine.scenes().load_now("Busy");
    engine.run_frames(120);  // warm every vector to its working size
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWith1000BusyObjects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Load1000ObjectScene(benchmark::State& state) {
    sp::Engine engine(sp::EngineConfig{.echo_log = false});
    engine.scenes().add_scene("Busy", build_busy_scene);
    for (auto _ : state)
        engine.scenes().load_now("Busy");
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
