/*
 * Loads, swaps and searches scenes on a headless engine. The fixture registers builder functions
 * by name; a load runs one to fill a new scene, and the tests then step frames to see when that
 * scene becomes the active one. Deferred, immediate and asynchronous loads differ in that timing,
 * so the order of load call, frames and checks matters in each test. Later tests cover object and
 * component queries and systems that create other systems during a step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

class Marker : public Component {
  public:
    int fired = 0;
    // The loop has no exit, so this routine ends only when something outside cancels it. The swap
    // test relies on that to see the routine count fall to zero.
    Routine forever() {
        for (;;) {
            co_await next_frame();
            ++fired;
        }
    }
};

class Scenes : public EngineTest {
  protected:
    // Registration order gives the build index: "One" is 0, "Two" is 1 and "Broken" is 2. The
    // tests that load by index depend on it.
    void SetUp() override {
        engine.scenes().add_scene("One", [](Scene& s) {
            GameObject& go = s.create("marker");
            go.set_tag("Player");
            Marker& m = go.add_component<Marker>();
            // The callback holds the marker by reference, so the timer must not outlive the scene
            // that owns the marker.
            m.invoke_repeating("tick", 0.0f, 0.1f, [&m] { ++m.fired; });
            m.start_routine(m.forever());
        });
        engine.scenes().add_scene("Two", [](Scene& s) { s.create("second"); });
        engine.scenes().add_scene("Broken", [](Scene& s) {
            s.create("half").add_component<Marker>();
            // Thrown after an object was already created, so the failed load has something to
            // discard.
            throw std::runtime_error("maps.json: field 'size' must be positive");
        });
    }
};

TEST_F(Scenes, LoadSwapsAtFrameEndAndCancelsTheOldScenesTimers) {
    ASSERT_TRUE(engine.scenes().load_now("One"));
    frames(5);
    // The Ref can be tested after its target is gone, which a raw pointer could not; it must read
    // false after the swap.
    Ref<Marker> marker(find_object_of_type<Marker>());
    ASSERT_TRUE(marker);
    int timers_before = scene().timers().count();
    // The repeating call is the one timer; the coroutine is counted apart, under routines.
    EXPECT_EQ(timers_before, 1);
    // True means the request was accepted, not that the scene is loaded.
    EXPECT_TRUE(engine.scenes().load_scene("Two"));
    EXPECT_EQ(engine.scenes().active_scene_name(), "One") << "swap waits for the frame's end";
    frames(1);
    EXPECT_EQ(engine.scenes().active_scene_name(), "Two");
    EXPECT_FALSE(marker);
    EXPECT_EQ(scene().timers().count(), 0);
    EXPECT_EQ(scene().routines().count(), 0);
    EXPECT_NE(find("second"), nullptr);
    EXPECT_EQ(find("marker"), nullptr);
    EXPECT_NEAR(engine.time().time_since_level_load(), 0.0f, 1e-6);
}

TEST_F(Scenes, LoadByBuildIndex) {
    EXPECT_TRUE(engine.scenes().load_scene(1));
    frames(1);
    EXPECT_EQ(engine.scenes().active_scene_name(), "Two");
    EXPECT_EQ(scene().build_index(), 1);
    // Only indexes 0 to 2 exist here, so 9 is refused.
    EXPECT_FALSE(engine.scenes().load_scene(9));
}

TEST_F(Scenes, AnAliasLoadsItsTargetUnderTheTargetsName) {
    EXPECT_TRUE(engine.scenes().add_alias("two", "Two"));
    EXPECT_FALSE(engine.scenes().add_alias("nowhere", "Missing"));
    EXPECT_FALSE(engine.scenes().has_scene("nowhere"));
    EXPECT_TRUE(engine.scenes().load_scene("two"));
    frames(1);
    EXPECT_EQ(engine.scenes().active_scene_name(), "Two");
    EXPECT_EQ(scene().build_index(), 1);
    EXPECT_EQ(engine.scenes().scene_count_in_build(), 3) << "an alias is not a scene";
}

TEST_F(Scenes, AsyncLoadProgressRisesOverFramesThenSwaps) {
    engine.scenes().load_now("One");
    auto op = engine.scenes().load_scene_async("Two");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // The cap of 50 turns a load that never finishes into a failed check instead of an endless
    // loop.
    while (!op->is_done() && progress.size() < 50) {
        frames(1);
        progress.push_back(op->progress());
    }
    ASSERT_GE(progress.size(), 5u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(engine.scenes().active_scene_name(), "Two");
}

TEST_F(Scenes, AsyncLoadHoldsWhileActivationIsNotAllowed) {
    auto op = engine.scenes().load_scene_async("Two");
    // Set before the first frame runs, so the load cannot swap before the hold applies.
    op->allow_scene_activation = false;
    frames(30);
    // A held load stops at 0.9 however many frames pass; the last tenth stands for the activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(engine.scenes().active_scene_name(), "Two");
    op->allow_scene_activation = true;
    frames(1);
    EXPECT_TRUE(op->is_done());
}

TEST_F(Scenes, UnknownScenesAndFailingBuildersAreLoggedNotFatal) {
    EXPECT_FALSE(engine.scenes().load_scene("Nowhere"));
    EXPECT_EQ(engine.scenes().load_scene_async("Nowhere"), nullptr);
    EXPECT_TRUE(logged("Nowhere"));
    EXPECT_FALSE(engine.scenes().load_now("Broken"));
    EXPECT_TRUE(logged("field 'size' must be positive"));
    EXPECT_EQ(scene().object_count(), 0u) << "a half-built scene is thrown away";
    // The engine must still be able to run frames after the failed load.
    frames(2);
}

TEST_F(Scenes, FindingSeesActiveObjectsOnly) {
    engine.scenes().load_now("One");
    GameObject* marker = find("marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(find_objects_with_tag("Player").size(), 1u);
    marker->set_active(false);
    EXPECT_EQ(find("marker"), nullptr);
    EXPECT_TRUE(find_objects_with_tag("Player").empty());
    EXPECT_EQ(find_object_of_type<Marker>(), nullptr);
    // Passing true includes inactive objects, so the marker is hidden from the search, not
    // destroyed.
    EXPECT_NE(find_object_of_type<Marker>(true), nullptr);
}

TEST_F(Scenes, ComponentQueriesInChildrenAndParents) {
    GameObject& root = scene().create("root");
    GameObject& child = scene().create("child", &root);
    GameObject& grandchild = scene().create("grandchild", &child);
    Marker& deep = grandchild.add_component<Marker>();
    EXPECT_EQ(root.get_component_in_children<Marker>(), &deep);
    // The upward search begins at the object itself, so the component finds its own object's
    // marker first.
    EXPECT_EQ(deep.game_object().get_component_in_parent<Marker>(), &deep);
    child.set_active(false);
    // Grandchild is active itself, but the inactive child above it hides it from the default
    // search.
    EXPECT_EQ(root.get_component_in_children<Marker>(), nullptr);
    EXPECT_EQ(root.get_component_in_children<Marker>(true), &deep);
    child.add_component<Marker>();
    EXPECT_EQ(root.get_components_in_children<Marker>(true).size(), 2u);
    // The buffer form starts from an empty buffer and finds the same, in the same order.
    std::vector<Marker*> buffer{&deep, &deep, &deep};
    root.get_components_in_children(buffer, true);
    EXPECT_EQ(buffer, root.get_components_in_children<Marker>(true));
    // Without the flag nothing qualifies: root has no Marker and the rest sits under the inactive
    // child. The old contents must go all the same.
    root.get_components_in_children(buffer);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(root.transform().child(0), &child.transform());
    EXPECT_EQ(root.transform().child(3), nullptr);
    // The path starts below root, without root's own name, and passes through the inactive child.
    EXPECT_EQ(root.transform().find("child/grandchild"), &grandchild.transform());
}

}  // namespace
}  // namespace sp::test

namespace sp::test {
namespace {

// A system whose step brings other systems into being, as physics events can.
struct LateSystem : SceneSystem {
    explicit LateSystem(Scene&) {}
    int steps = 0;
    void fixed_step(float) override { ++steps; }
};
// Each N makes a separate type, so one template can supply several distinct systems to the same
// scene.
template <int N>
struct Spawning : SceneSystem {
    explicit Spawning(Scene& s) : scene(s) {}
    Scene& scene;
    void fixed_step(float) override { scene.system<LateSystem>(); }
};

TEST_F(Scenes, SystemsMayCreateSystemsWhileTheyStep) {
    // Enough systems that the list must grow while it is being walked.
    scene().system<Spawning<0>>();
    scene().system<Spawning<1>>();
    scene().system<Spawning<2>>();
    scene().system<Spawning<3>>();
    frames(3);
    ASSERT_NE(scene().find_system<LateSystem>(), nullptr);
    // Only a lower bound is checked, as the number of fixed steps within three frames depends on
    // the step length.
    EXPECT_GE(scene().find_system<LateSystem>()->steps, 1);
}

}  // namespace
}  // namespace sp::test
