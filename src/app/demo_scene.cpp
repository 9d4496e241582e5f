/*
 * Builds a scene of three objects that each show one part of the engine: a routine that waits
 * across frames, a repeating call with delayed destruction, and the saved store. The components
 * share no state; each sets itself going in its own start() and reports through say().
 */
#include "app/demo_scene.h"

#include <array>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/util/mathf.h"

namespace sp::app {

namespace {

void say(const std::string& text) {
    std::printf("[%6.2f s] %s\n", time().time(), text.c_str());
    // Flushed line by line, so the output keeps pace with the run even when stdout is a pipe or a
    // file.
    std::fflush(stdout);
}

// Walks between waypoints, one leg per routine step.
class Patrol : public Component {
  public:
    std::array<glm::vec3, 3> waypoints{glm::vec3(0, 0, 0), glm::vec3(10, 0, 0),
                                       glm::vec3(10, 0, 10)};
    float speed = 4.0f;  // metres per second

  protected:
    void start() override { start_routine(walk()); }

  private:
    Routine walk() {
        // Leg 0 heads for waypoint 1, leg 1 for waypoint 2 and leg 2 back to waypoint 0, without
        // end.
        for (size_t leg = 0;; leg = (leg + 1) % waypoints.size()) {
            glm::vec3 target = waypoints[(leg + 1) % waypoints.size()];
            while (glm::distance(transform().position(), target) > 0.01f) {
                glm::vec3 to = target - transform().position();
                float step = speed * time().delta_time();
                // The last step lands on the target itself. At 4 m/s and a 0.1 s frame a step is
                // 0.4 m; with 0.3 m left, a full step would overshoot and the walker could swing
                // around the point.
                transform().set_position(glm::length(to) <= step
                                             ? target
                                             : transform().position() + glm::normalize(to) * step);
                co_await next_frame();
            }
            say(concat("patrol reached waypoint ", (leg + 1) % waypoints.size()));
            co_await seconds(0.5f);
        }
    }
};

// Drops a crate every few seconds; each crate removes itself later.
class CrateDropper : public Component {
  public:
    Prefab crate{"Crate", [](GameObject& root) { root.set_tag("Crate"); }};
    float interval = 2.0f;
    float crate_life = 3.0f;

  protected:
    void start() override {
        invoke_repeating("drop", interval, interval, [this] { drop(); });
    }

  private:
    void drop() {
        GameObject& c = scene().instantiate(crate, {static_cast<float>(dropped_), 5, 0});
        ++dropped_;
        // Crates outlive the gap between drops (3 s against 2 s), so the count printed below
        // settles at about two instead of growing.
        destroy(c, crate_life);
        say(concat("dropped crate #", dropped_,
                   ", crates in the scene: ", scene().find_objects_with_tag("Crate").size()));
    }
    int dropped_ = 0;
};

// Counts the runs in the saved store, so a second run shows the store kept its value.
class RunCounter : public Component {
  protected:
    void start() override {
        int runs = add_saturated(prefs().get_int("demo_runs", 0), 1);
        prefs().set_int("demo_runs", runs);
        say(concat("demo run number ", runs, " (kept in the saved store)"));
    }
};

}  // namespace

void build_demo_scene(Scene& scene) {
    scene.create("Patrol").add_component<Patrol>();
    scene.create("Dropper").add_component<CrateDropper>();
    scene.create("Counter").add_component<RunCounter>();
}

}  // namespace sp::app
