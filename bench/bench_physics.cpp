// Speed of the physics component layer on a level-sized scene: ~500 static boxes on a
// 100 x 100 m ground. Targets: one fixed step with 30 rigid bodies and 10 character movers
// (each moving every step) <= 200 us median; front-door raycast in a 500-box + 30-capsule
// scene <= 1.5 us; overlap_sphere of radius 50 <= 10 us. "allocs" counts heap allocations
// (every malloc, so operator new and Bullet's allocator too) per step, query, move or
// re-activation once warmed: it must read 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/util/mathf.h"

namespace {

using namespace sp;

// Allocations per iteration of the loop that follows, as a counter of the benchmark.
class AllocationCounter {
  public:
    explicit AllocationCounter(benchmark::State& state) : state_(state) {}
    ~AllocationCounter() {
        const double n =
            static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
        state_.counters["allocs"] =
            static_cast<double>(alloc_counter::allocations.load() - before_) / n;
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

  private:
    benchmark::State& state_;
    long before_ = alloc_counter::allocations.load();
};

class Level {
  public:
    explicit Level(bool bodies_awake) : awake_(bodies_awake) {
        scene().system<PhysicsWorld>();
        add_box({0, -0.5f, 0}, {120, 1, 120}, 0.0f);
        for (int i = 0; i < 500; ++i) {
            const glm::vec3 size(uniform(0.5f, 5), uniform(0.5f, 5), uniform(0.5f, 5));
            add_box({uniform(-50, 50), size.y * 0.5f + uniform(0, 4), uniform(-50, 50)}, size,
                    uniform(0, 360));
        }
        for (int i = 0; i < 30; ++i)
            add_capsule({uniform(-50, 50), 1.0f, uniform(-50, 50)});
        for (int i = 0; i < 30; ++i)
            add_body({uniform(-45, 45), uniform(6, 12), uniform(-45, 45)}, i % 2 == 0);
        for (int i = 0; i < 10; ++i)
            add_mover({uniform(-40, 40), 12.0f, uniform(-40, 40)});
        engine_.run_frames(120);  // let bodies land and movers settle
    }

    Scene& scene() { return engine_.scene(); }
    void frame() { engine_.run_frames(1); }
    PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }

    // One fixed step of the game: every mover walks, then the world steps.
    void step() {
        ++tick_;
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            const float a = static_cast<float>(tick_) * 0.02f + static_cast<float>(i);
            movers_[i]->move({std::cos(a) * 0.08f, -0.2f, std::sin(a) * 0.08f});
        }
        if (awake_)
            for (Rigidbody* rb : bodies_)
                rb->wake_up();
        world().fixed_step(0.02f);
    }

    float uniform(float lo, float hi) {
        return lo + (hi - lo) * std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
    }
    glm::vec3 point() { return {uniform(-50, 50), uniform(0, 20), uniform(-50, 50)}; }

    // What a match keeps in its pools: a bot (mover, head sphere, torso box) or a pick-up body
    // (a box with a sphere below it).
    GameObject& add_pooled(bool body, glm::vec3 at) {
        GameObject& go = scene().create(body ? "Pickup" : "PooledBot");
        go.transform().set_position(at);
        GameObject& part = scene().create("Part", &go);
        part.transform().set_local_position({0, 1.6f, 0});
        part.add_component<SphereCollider>().set_radius(0.16f);
        if (body) {
            go.add_component<BoxCollider>().set_size({0.5f, 0.3f, 0.5f});
            go.add_component<Rigidbody>();
            return go;
        }
        auto& cc = go.add_component<CharacterController>();
        cc.set_radius(0.35f);
        cc.set_height(1.5f);
        cc.set_center({0, 0.75f, 0});
        GameObject& torso = scene().create("Torso", &go);
        torso.transform().set_local_position({0, 1.0f, 0});
        torso.add_component<BoxCollider>().set_size({0.6f, 0.75f, 0.4f});
        return go;
    }
    glm::vec3 direction() {
        std::normal_distribution<float> n;
        return glm::normalize(glm::vec3(n(rng_), n(rng_), n(rng_)));
    }

  private:
    void add_box(glm::vec3 centre, glm::vec3 size, float yaw) {
        GameObject& go = scene().create("Box");
        go.transform().set_position(centre);
        go.transform().set_euler_angles({0, yaw, 0});
        go.add_component<BoxCollider>().set_size(size);
    }
    void add_capsule(glm::vec3 centre) {
        GameObject& go = scene().create("Bot");
        go.set_layer(13);
        go.transform().set_position(centre);
        go.add_component<CapsuleCollider>().set_radius(0.4f);
    }
    void add_body(glm::vec3 centre, bool sphere) {
        GameObject& go = scene().create("Body");
        go.transform().set_position(centre);
        if (sphere)
            go.add_component<SphereCollider>().set_radius(0.3f);
        else
            go.add_component<BoxCollider>().set_size({0.6f, 0.4f, 0.8f});
        bodies_.push_back(&go.add_component<Rigidbody>());
    }
    void add_mover(glm::vec3 centre) {
        GameObject& go = scene().create("Mover");
        go.transform().set_position(centre);
        movers_.push_back(&go.add_component<CharacterController>());
    }

    Engine engine_{EngineConfig{.echo_log = false}};
    std::mt19937 rng_{11};
    std::vector<Rigidbody*> bodies_;
    std::vector<CharacterController*> movers_;
    int tick_ = 0;
    bool awake_;
};

// With SP_ALLOC_TRACE=N set, the allocations of the measured loop are reported by call stack
// (N frames of each).
class AllocationTrace {
  public:
    AllocationTrace() : frames_(std::getenv("SP_ALLOC_TRACE")) {
        if (frames_) alloc_counter::start_tracing();
    }
    ~AllocationTrace() {
        if (frames_)
            alloc_counter::report(std::max<long>(steps, 1), std::max(1, std::atoi(frames_)));
    }
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;
    long steps = 0;

  private:
    const char* frames_;
};

void BM_FixedStep(benchmark::State& state) {
    Level level(state.range(0) != 0);
    for (int i = 0; i < 50; ++i)
        level.step();
    AllocationTrace trace;  // reports after the counter has read its count
    const AllocationCounter allocs(state);
    for (auto _ : state) {
        level.step();
        ++trace.steps;
    }
}
BENCHMARK(BM_FixedStep)
    ->ArgName("bodies_awake")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A pooled object's death and return, as a match does it: switched off for a frame, moved to a
// spawn point, switched on for a frame. "allocs" per cycle must read 0 once warmed.
void BM_Reactivation(benchmark::State& state) {
    Level level(false);
    const bool body = state.range(0) != 0;
    std::vector<GameObject*> pool;
    for (int i = 0; i < 8; ++i)
        pool.push_back(
            &level.add_pooled(body, {level.uniform(-40, 40), 1, level.uniform(-40, 40)}));
    std::int64_t n = 0;
    const auto cycle = [&] {
        GameObject& go = *pool[static_cast<std::size_t>(n++ % 8)];
        go.set_active(false);
        level.frame();
        go.transform().set_position({level.uniform(-40, 40), 1, level.uniform(-40, 40)});
        go.set_active(true);
        level.frame();
    };
    for (int i = 0; i < 64; ++i)
        cycle();
    AllocationTrace trace;
    const AllocationCounter allocs(state);
    for (auto _ : state) {
        cycle();
        ++trace.steps;
    }
}
BENCHMARK(BM_Reactivation)->ArgName("body")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

constexpr int kQueries = 4096;

void BM_FrontDoorRaycast(benchmark::State& state) {
    Level level(false);
    std::vector<glm::vec3> origins, dirs;
    for (int i = 0; i < kQueries; ++i) {
        origins.push_back(level.point());
        dirs.push_back(level.direction());
    }
    std::int64_t n = 0;
    const AllocationCounter allocs(state);
    for (auto _ : state) {
        const auto i = static_cast<std::size_t>(n++ % kQueries);
        benchmark::DoNotOptimize(Physics::raycast(origins[i], dirs[i], 100.0f));
    }
}
BENCHMARK(BM_FrontDoorRaycast)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FrontDoorOverlapSphere(benchmark::State& state) {
    Level level(false);
    std::vector<glm::vec3> centres;
    for (int i = 0; i < kQueries; ++i)
        centres.push_back(level.point());
    std::vector<Collider*> out;
    std::int64_t n = 0;
    const float radius = static_cast<float>(state.range(0));
    Physics::overlap_sphere(centres[0], radius, out);  // warms the buffers
    const AllocationCounter allocs(state);
    for (auto _ : state) {
        Physics::overlap_sphere(centres[static_cast<std::size_t>(n++ % kQueries)], radius, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FrontDoorOverlapSphere)
    ->ArgName("radius")
    ->Arg(50)
    ->Arg(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MoverMove(benchmark::State& state) {
    Level level(false);
    GameObject& go = level.scene().create("Walker");
    go.transform().set_position({0, 1.0f, 0});
    auto& cc = go.add_component<CharacterController>();
    std::int64_t n = 0;
    cc.move({0.0f, -0.2f, 0.0f});
    const AllocationCounter allocs(state);
    for (auto _ : state) {
        const float a = static_cast<float>(n++) * 0.01f;
        cc.move({std::cos(a) * 0.08f, -0.2f, std::sin(a) * 0.08f});
    }
}
BENCHMARK(BM_MoverMove);

}  // namespace

BENCHMARK_MAIN();
