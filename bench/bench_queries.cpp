// Query speed of the collision world on a level-sized scene: 500 rotated boxes (0.5..5 m) and
// 30 standing capsules in 100 x 100 x 20 m. Targets: raycast of 100 m <= 1.5 us,
// overlap_sphere of radius 50 <= 10 us. "allocs/query" counts heap allocations made inside
// the timed loop (every malloc, so operator new and Bullet's allocator too): it must read 0 once
// warmed.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "alloc_counter.h"
#include "engine/physics/collision_world.h"

namespace {

using sp::CollisionWorld;
using sp::kAllLayers;
using sp::QueryTriggers;

// The generator's seed is fixed and optimize() is passed nothing from it, so scenes built in one
// binary hold the same shapes, and the rays drawn after them match too. The optimized and plain
// variants are therefore compared on equal input. An extra draw anywhere here shifts every later
// one and makes old timings incomparable.
struct Scene {
    CollisionWorld world;
    std::mt19937 rng{7};

    float uniform(float lo, float hi) {
        return lo + (hi - lo) * std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
    }
    glm::vec3 point() { return {uniform(-50, 50), uniform(0, 20), uniform(-50, 50)}; }
    // Normalising three normal draws spreads directions evenly over the sphere; uniform draws from
    // a cube would crowd towards its corners.
    glm::vec3 direction() {
        std::normal_distribution<float> n;
        return glm::normalize(glm::vec3(n(rng), n(rng), n(rng)));
    }
    // Four normal draws, normalised, do the same for rotations.
    glm::quat rotation() {
        std::normal_distribution<float> n;
        return glm::normalize(glm::quat(n(rng), n(rng), n(rng), n(rng)));
    }

    explicit Scene(bool optimized) {
        for (int i = 0; i < 500; ++i) {
            const glm::vec3 size(uniform(0.5f, 5), uniform(0.5f, 5), uniform(0.5f, 5));
            // The edges run from 0.5 to 5 m and are passed halved, so a 5 m edge goes in as 2.5.
            world.add(sp::geom::Box{point(), rotation(), size * 0.5f}, 0, false, nullptr);
        }
        for (int i = 0; i < 30; ++i) {
            const glm::vec3 base = point();
            world.add(sp::geom::Capsule{base, base + glm::vec3(0, 1.2f, 0), 0.4f}, 13, false,
                      nullptr);
        }
        if (optimized) world.optimize();
    }
};

constexpr int kQueries = 4096;

// Inputs are drawn before the loop so that random number generation is not timed. The scene is
// taken by reference because the draws advance its generator.
struct Rays {
    std::vector<glm::vec3> origins;
    std::vector<glm::vec3> dirs;
    explicit Rays(Scene& s) {
        for (int i = 0; i < kQueries; ++i) {
            origins.push_back(s.point());
            dirs.push_back(s.direction());
        }
    }
};

// Runs query(i) once per iteration over a fixed set of inputs, after one warming pass.
template <class Query>
void run(benchmark::State& state, Query&& query) {
    // Covers every input the timed loop will use, so a result vector the query reuses has already
    // grown to its largest size before counting starts.
    for (int i = 0; i < kQueries; ++i)
        query(i);
    const long before = alloc_counter::allocations.load();
    std::int64_t n = 0;
    for (auto _ : state) {
        // Iteration 4096 wraps to input 0. The count is 64-bit and only the remainder is narrowed,
        // so long runs cannot overflow the index.
        query(static_cast<int>(n % kQueries));
        ++n;
    }
    state.counters["allocs/query"] =
        static_cast<double>(alloc_counter::allocations.load() - before) /
        static_cast<double>(std::max<int64_t>(n, 1));
}

void BM_Raycast(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    Rays rays(scene);
    run(state, [&](int i) {
        auto hit = scene.world.raycast(rays.origins[i], rays.dirs[i], 100, kAllLayers,
                                       QueryTriggers::Ignore);
        benchmark::DoNotOptimize(hit);
    });
}
BENCHMARK(BM_Raycast)->ArgName("optimized")->Arg(1)->Arg(0)->Repetitions(5);

void BM_RaycastAll(benchmark::State& state) {
    Scene scene(true);
    Rays rays(scene);
    // Lives outside the lambda so its capacity carries over between queries; a vector local to the
    // query would allocate again each time.
    std::vector<sp::QueryHit> out;
    run(state, [&](int i) {
        scene.world.raycast_all(rays.origins[i], rays.dirs[i], 100, kAllLayers,
                                QueryTriggers::Ignore, out);
        benchmark::DoNotOptimize(out.data());
    });
}
BENCHMARK(BM_RaycastAll);

void BM_SphereCast(benchmark::State& state) {
    Scene scene(true);
    Rays rays(scene);
    run(state, [&](int i) {
        auto hit = scene.world.sphere_cast(rays.origins[i], 0.5f, rays.dirs[i], 100, kAllLayers,
                                           QueryTriggers::Ignore);
        benchmark::DoNotOptimize(hit);
    });
}
BENCHMARK(BM_SphereCast);

void BM_OverlapSphere(benchmark::State& state) {
    Scene scene(true);
    Rays rays(scene);
    std::vector<sp::ShapeId> out;
    // From the middle of the floor, radius 50 reaches the sides but not the corners, about 70.7 m
    // away; radius 2 touches only the near surroundings.
    const float radius = static_cast<float>(state.range(0));
    run(state, [&](int i) {
        scene.world.overlap_sphere(rays.origins[i], radius, kAllLayers, QueryTriggers::Ignore, out);
        benchmark::DoNotOptimize(out.data());
    });
}
BENCHMARK(BM_OverlapSphere)->ArgName("radius")->Arg(50)->Arg(2)->Repetitions(5);

// A mover's per-step work: its capsule against everything, then its penetrations.
void BM_OverlappingCapsule(benchmark::State& state) {
    Scene scene(true);
    std::vector<sp::ShapeId> movers;
    for (int i = 0; i < 30; ++i) {
        const glm::vec3 base = scene.point();
        movers.push_back(scene.world.add(
            sp::geom::Capsule{base, base + glm::vec3(0, 1.2f, 0), 0.4f}, 11, false, nullptr));
    }
    std::vector<sp::ShapeId> out;
    run(state, [&](int i) {
        // The 4096 inputs share 30 movers, so a pass queries each one 136 or 137 times.
        scene.world.overlapping(movers[static_cast<std::size_t>(i) % movers.size()], out);
        benchmark::DoNotOptimize(out.data());
    });
}
BENCHMARK(BM_OverlappingCapsule);

// Thirty capsules walking: small steps mostly stay inside their fattened leaves.
void BM_UpdateWalkingCapsule(benchmark::State& state) {
    Scene scene(true);
    std::vector<sp::ShapeId> walkers;
    std::vector<glm::vec3> bases;
    for (int i = 0; i < 30; ++i) {
        bases.push_back(scene.point());
        // Both ends start at the same point; the first update gives the capsule its 1.2 m segment.
        // The warming pass reaches all thirty, so the timed loop sees only full-length ones.
        walkers.push_back(scene.world.add(sp::geom::Capsule{bases.back(), bases.back(), 0.4f}, 11,
                                          false, nullptr));
    }
    run(state, [&](int i) {
        const std::size_t k = static_cast<std::size_t>(i) % walkers.size();
        const float step = (i / 30) % 200 < 100 ? 0.02f : -0.02f;  // to and fro, not away
        bases[k] += glm::vec3(step, 0, step * 0.5f);
        // The base moved above persists between calls, so each update starts from where that
        // walker's last one ended.
        scene.world.update(walkers[k],
                           sp::geom::Capsule{bases[k], bases[k] + glm::vec3(0, 1.2f, 0), 0.4f});
    });
}
BENCHMARK(BM_UpdateWalkingCapsule);

// The queries of one character move near a standing capsule: three overlaps on the way and
// two short sweeps up and down; with the region a move gathers first, and without.
void BM_MoveQueries(benchmark::State& state) {
    Scene scene(true);
    const bool region = state.range(0) != 0;
    std::vector<glm::vec3> centres;
    for (int i = 0; i < kQueries; ++i)
        centres.push_back(scene.point());
    std::vector<sp::ShapeId> out;
    const glm::vec3 up(0, 1, 0);
    // Has to enclose every query below. Sideways they extend 0.1 + 0.4 = 0.5 m, upwards 0.5 + 0.3
    // + 0.4 = 1.2 m and downwards 0.5 + 0.5 + 0.4 = 1.4 m, all within 1.5 and 2. Lengthening a
    // sweep means checking this again.
    const glm::vec3 reach(1.5f, 2.0f, 1.5f);
    run(state, [&](int i) {
        const glm::vec3 c = centres[static_cast<std::size_t>(i)];
        if (region)
            scene.world.begin_region({c - reach, c + reach}, kAllLayers, QueryTriggers::Ignore);
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 p = c + glm::vec3(0.05f * static_cast<float>(k), 0, 0);
            scene.world.overlap(sp::geom::Capsule{p - up * 0.5f, p + up * 0.5f, 0.4f}, kAllLayers,
                                QueryTriggers::Ignore, out);
        }
        // Both sweeps start from the end centres of the first capsule, at c, not from the shifted
        // ones.
        benchmark::DoNotOptimize(scene.world.sphere_cast(c + up * 0.5f, 0.4f, up, 0.3f, kAllLayers,
                                                         QueryTriggers::Ignore));
        benchmark::DoNotOptimize(scene.world.sphere_cast(c - up * 0.5f, 0.4f, -up, 0.5f, kAllLayers,
                                                         QueryTriggers::Ignore));
        // Runs in both variants, so it is also called when no region was begun. With one, it must
        // come before the next input, whose centre lies elsewhere.
        scene.world.end_region();
    });
}
BENCHMARK(BM_MoveQueries)->ArgName("region")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
