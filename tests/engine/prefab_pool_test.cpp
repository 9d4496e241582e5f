// Copies of a template built hidden and lent out again: wake on first use, come back as built,
// grow when every copy is out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/prefab_pool.h"
#include "engine/core/scene.h"
#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

// Counts its lifecycle calls and keeps a timed call and a routine going while shown.
class Ticker : public Component {
  public:
    int awakes = 0;
    int starts = 0;
    int fired = 0;
    int steps = 0;
    void arm() {
        invoke("tick", 1.0f, [this] { ++fired; });
        start_routine(loop());
    }

  protected:
    void awake() override { ++awakes; }
    void start() override { ++starts; }

  private:
    // Does not return by itself: it adds one step a frame until something outside stops it, so a
    // step count that stands still shows the routine was ended.
    Routine loop() {
        for (;;) {
            co_await next_frame();
            ++steps;
        }
    }
};

Prefab ticker_template() {
    return Prefab("Ticker", [](GameObject& root) {
        root.add_component<Ticker>();
        // Both children are built switched off, one by its object and one by its component, so
        // coming back as built has to restore an off state as well as an on state.
        GameObject& hidden = root.scene().create("Hidden", &root);
        hidden.set_active(false);
        GameObject& part = root.scene().create("Part", &root);
        part.add_component<Ticker>().set_enabled(false);
    });
}

class PrefabPoolTest : public EngineTest {
  protected:
    PrefabPool pool{scene(), ticker_template()};
};

TEST_F(PrefabPoolTest, CopiesAreBuiltHiddenAndWakeOnFirstUse) {
    pool.reserve(3);
    ASSERT_EQ(pool.size(), 3);
    EXPECT_EQ(pool.lent(), 0);
    frames(2);
    int hidden = 0;
    for (const auto& object : scene().objects())
        if (object->name() == "Ticker(Clone)" && !object->active_self()) ++hidden;
    EXPECT_EQ(hidden, 3);

    GameObject& copy = pool.take({1, 2, 3});
    auto* ticker = copy.get_component<Ticker>();
    EXPECT_EQ(ticker->awakes, 1);
    frames(1);
    EXPECT_EQ(ticker->starts, 1);
    EXPECT_TRUE(copy.active_self());
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(pool.lent(), 1);
    EXPECT_TRUE(pool.owns(copy));
}

TEST_F(PrefabPoolTest, AGivenBackCopyComesBackAsBuiltWithNothingLeftRunning) {
    pool.reserve(1);
    int resets = 0;
    pool.reset = [&](GameObject&) { ++resets; };
    GameObject& copy = pool.take({0, 0, 0});
    EXPECT_EQ(resets, 0) << "a copy used for the first time is as built";
    frames(1);
    auto* ticker = copy.get_component<Ticker>();
    ticker->arm();
    frames(3);
    const int steps = ticker->steps;
    EXPECT_GT(steps, 0);
    // What a life changes: flags of objects and components, the pose.
    copy.transform().find("Hidden")->game_object().set_active(true);
    GameObject& part = copy.transform().find("Part")->game_object();
    part.get_component<Ticker>()->set_enabled(true);
    // One flag is turned off and two are turned on, so neither switching everything on nor
    // switching everything off would bring the copy back to its template.
    ticker->set_enabled(false);
    copy.transform().set_rotation(glm::angleAxis(1.0f, glm::vec3(1, 0, 0)));

    ASSERT_TRUE(pool.give_back(copy));
    EXPECT_FALSE(copy.active_self());
    EXPECT_FALSE(ticker->is_invoking()) << "a timed call of the old life is cancelled";
    EXPECT_FALSE(pool.give_back(copy)) << "already back";
    // The call was armed for 1 second and the wait is 2, so one left in place would fire here.
    engine.run_for(2.0);
    EXPECT_EQ(ticker->fired, 0);
    EXPECT_EQ(ticker->steps, steps);

    GameObject& again = pool.take({5, 0, 0});
    // The pool holds a single copy, so this take has to hand out the same object, and the pointers
    // taken earlier still serve for the checks.
    EXPECT_EQ(&again, &copy);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(ticker->enabled());
    EXPECT_FALSE(copy.transform().find("Hidden")->game_object().active_self());
    EXPECT_FALSE(part.get_component<Ticker>()->enabled());
    EXPECT_EQ(copy.transform().position(), glm::vec3(5, 0, 0));
    // Position comes from take, rotation from the template, which sets none, so the turn of the
    // last life is gone.
    EXPECT_EQ(copy.transform().rotation(), glm::quat(1, 0, 0, 0));
    frames(2);
    EXPECT_EQ(ticker->steps, steps) << "the old routine does not run again";
    EXPECT_EQ(ticker->awakes, 1);
}

TEST_F(PrefabPoolTest, ADryPoolGrowsAndSaysSoOnce) {
    pool.reserve(1);
    GameObject& first = pool.take({0, 0, 0});
    // With one copy reserved, this take and the next each build one, so the size goes 1, 2, 3.
    GameObject& second = pool.take({0, 0, 0});
    GameObject& third = pool.take({0, 0, 0});
    EXPECT_NE(&first, &second);
    EXPECT_NE(&second, &third);
    EXPECT_EQ(pool.size(), 3);
    EXPECT_EQ(pool.lent(), 3);
    EXPECT_TRUE(logged("PrefabPool 'Ticker': all 1 copies in use; building more"));
    EXPECT_FALSE(logged("all 2 copies")) << "logged once";
    ASSERT_TRUE(pool.give_back(second));
    EXPECT_EQ(&pool.take({0, 0, 0}), &second) << "a copy back is used before building more";
    EXPECT_EQ(pool.size(), 3);
}

TEST_F(PrefabPoolTest, ForeignOrDestroyedObjectsAreHandledSafely) {
    pool.reserve(2);
    GameObject& other = scene().create("Other");
    EXPECT_FALSE(pool.give_back(other));
    EXPECT_TRUE(other.active_self()) << "not the pool's to hide";

    GameObject& copy = pool.take({0, 0, 0});
    scene().destroy(copy);
    // The copy is destroyed without being given back, and the pool must notice by itself once the
    // frame has carried it out.
    frames(1);
    EXPECT_EQ(pool.lent(), 0);
    pool.take({0, 0, 0});
    pool.take({0, 0, 0});
    // One of these takes uses the reserved copy, the other fills the gap of the lost one; merely
    // adding a copy would make the size 3.
    EXPECT_EQ(pool.size(), 2) << "a destroyed copy is built again in its place";
    EXPECT_EQ(pool.lent(), 2);
}

// Notes its update in a shared journal.
class Noter : public Component {
  public:
    Noter(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

  protected:
    void update() override { journal_->push_back(label_); }

  private:
    std::vector<std::string>* journal_;
    std::string label_;
};

// A copy built before another object updates before it unless the pool gives a taken copy a
// fresh turn; a copy taken again takes a turn after everything made until then, too.
TEST_F(PrefabPoolTest, AFreshOrderCopyUpdatesWhereOneMadeAtItsTakingWould) {
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh);
        engine.scenes().add_scene("Order", [](Scene&) {});
        // Loading the scene again drops the objects of the pass before, whose Noters hold a
        // pointer to a journal that ended with that pass.
        ASSERT_TRUE(engine.scenes().load_now("Order"));
        std::vector<std::string> journal;
        Scene& scene = this->scene();
        // Hides the fixture's pool, which was built for the scene before this load. The journal is
        // declared first so that it outlives the pool and the builder's reference to it.
        PrefabPool pool(scene, Prefab("Copy", [&journal](GameObject& root) {
                            root.add_component<Noter>(&journal, "copy");
                        }));
        pool.fresh_order = fresh;
        pool.reserve(1);
        scene.create("Later").add_component<Noter>(&journal, "later");
        GameObject& copy = pool.take({0, 0, 0});
        frames(2);
        // Two frames give the pair of labels twice. By build order the copy comes first, as
        // reserve ran before Later was made; a fresh turn puts it behind.
        const std::vector<std::string> fresh_turn{"later", "copy", "later", "copy"};
        const std::vector<std::string> built_turn{"copy", "later", "copy", "later"};
        EXPECT_EQ(journal, fresh ? fresh_turn : built_turn);
        ASSERT_TRUE(pool.give_back(copy));
        frames(1);
        scene.create("Latest").add_component<Noter>(&journal, "latest");
        pool.take({0, 0, 0});
        journal.clear();
        frames(1);
        // Latest was made while the copy lay in the pool: a fresh turn counts from the second take
        // and comes last, the other keeps the place from reserve.
        const std::vector<std::string> again =
            fresh ? std::vector<std::string>{"later", "latest", "copy"}
                  : std::vector<std::string>{"copy", "later", "latest"};
        EXPECT_EQ(journal, again);
    }
}
}  // namespace
}  // namespace sp::test
