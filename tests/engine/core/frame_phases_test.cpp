// The update phases call started, enabled components in creation order, also when a hook
// changes which components qualify while the phase is walking them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

using Journal = std::vector<std::string>;

// Notes every update, late update and fixed update; runs `on_update` once, in its next update.
class Walker : public Component {
  public:
    // The label stands in for the component in the journal, where an update of "a" reads
    // "a:update".
    Walker(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    // Lets a test run code in the middle of the update walk, at this component's turn.
    std::function<void()> on_update;

  protected:
    void fixed_update() override { note("fixed"); }
    void update() override {
        note("update");
        // The function is moved out before it runs, so it runs only once, and it stays alive in
        // the local variable even if the call destroys this component or sets a new on_update.
        if (auto act = std::exchange(on_update, nullptr)) act();
    }
    void late_update() override { note("late"); }

  private:
    // updates_of_next_frame picks lines by their ":update" ending, so this format and that filter
    // must change together.
    void note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
    Journal* journal_;
    std::string label_;
};

// Overrides only one hook each, one of them through a base that overrides nothing.
class OnlyLate : public Component {
  public:
    explicit OnlyLate(Journal* journal) : journal_(journal) {}

  private:
    void late_update() override { journal_->push_back("only:late"); }
    Journal* journal_;
};
class Quiet : public Component {};
class FromQuiet : public Quiet {
  public:
    explicit FromQuiet(Journal* journal) : journal_(journal) {}

  protected:
    void update() override { journal_->push_back("derived:update"); }
    Journal* journal_;
};
class FixedOnly : public Component {
  public:
    // A plain count is enough, because the test compares it with the number of fixed lines a
    // Walker wrote.
    int steps = 0;

  protected:
    void fixed_update() override { ++steps; }
};

class FramePhases : public EngineTest {
  protected:
    Journal journal;
    // Each call makes one object with one Walker, so the order of the calls is the creation order
    // the tests expect. A parent changes the hierarchy but not that order.
    Walker& walker(const std::string& label, GameObject* parent = nullptr) {
        return scene().create(label, parent).add_component<Walker>(&journal, label);
    }
    // Runs one frame and keeps only its update phase.
    Journal updates_of_next_frame() {
        // Drops whatever earlier frames or the setup wrote, so the result belongs to a single
        // frame.
        journal.clear();
        frames(1);
        Journal out;
        for (const auto& line : journal)
            if (line.ends_with(":update")) out.push_back(line);
        return out;
    }
};

// The walk has reached b when the change happens, so a has had its turn and c has not. Each case
// states who is called in the rest of that frame and in the one after it.
TEST_F(FramePhases, AHookChangingTheWalkedComponentsTakesEffectAtTheirTurn) {
    struct Case {
        const char* what;
        std::function<void(Walker& a, Walker& b, Walker& c)> act;  // run in b's update
        // The frame in which act runs. The list includes a and b themselves, since a comes earlier
        // and b notes its update before acting.
        Journal this_frame;
        // The frame after, when the change has settled and queued destroys have been carried out.
        Journal next_frame;
    };
    const std::vector<Case> cases{
        {"disabling a later one skips it",
         [](Walker&, Walker&, Walker& c) { c.set_enabled(false); },
         {"a:update", "b:update"},
         {"a:update", "b:update"}},
        {"disabling and re-enabling a later one calls it in its place",
         [](Walker&, Walker&, Walker& c) {
             // Both changes happen before c's turn, so c must neither be lost nor be called twice
             // or out of order.
             c.set_enabled(false);
             c.set_enabled(true);
         },
         {"a:update", "b:update", "c:update"},
         {"a:update", "b:update", "c:update"}},
        {"deactivating a later object skips it",
         [](Walker&, Walker&, Walker& c) { c.game_object().set_active(false); },
         {"a:update", "b:update"},
         {"a:update", "b:update"}},
        {"a destroy waits for the frame's end",
         [](Walker&, Walker&, Walker& c) { c.scene().destroy(c.game_object()); },
         {"a:update", "b:update", "c:update"},
         {"a:update", "b:update"}},
        {"an immediate destroy of the next one goes on with the one after it",
         [](Walker& a, Walker&, Walker& c) { a.scene().destroy_immediate(c.game_object()); },
         {"a:update", "b:update"},
         {"a:update", "b:update"}},
        {"an immediate destroy of an earlier one goes on with the next",
         [](Walker& a, Walker&, Walker&) { a.scene().destroy_immediate(a.game_object()); },
         {"a:update", "b:update", "c:update"},
         {"b:update", "c:update"}},
        {"a component added now starts next frame",
         [this](Walker& a, Walker&, Walker&) {
             // Created during the walk, d must not join it; it starts in the next frame and is
             // called last, as the newest.
             a.scene().create("d").add_component<Walker>(&journal, "d");
         },
         {"a:update", "b:update", "c:update"},
         {"a:update", "b:update", "c:update", "d:update"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        journal.clear();
        Walker& a = walker("a");
        Walker& b = walker("b");
        Walker& c = walker("c");
        // Starts the three components and gets their first update out of the way, so the measured
        // frames show only the effect of act.
        frames(1);
        // Takes a copy of act but refers to a, b and c, which is enough because it runs inside
        // this same iteration. After an immediate destroy those references must not be used again.
        b.on_update = [&, act = test.act] { act(a, b, c); };
        EXPECT_EQ(updates_of_next_frame(), test.this_frame);
        EXPECT_EQ(updates_of_next_frame(), test.next_frame);
        // Destroy only queues the object, so the loop can go on over the roots; the frame below
        // then removes them and the next case begins with an empty scene.
        for (GameObject* go : scene().root_objects())
            scene().destroy(*go);
        frames(1);
    }
}

TEST_F(FramePhases, AComponentBackFromADisabledSpellKeepsItsCreationPlace) {
    Walker& a = walker("a");
    walker("b");
    Walker& c = walker("c");
    frames(1);
    // One component leaves by its own flag and the other through its object, to cover both ways
    // out of the walk.
    a.set_enabled(false);
    c.game_object().set_active(false);
    EXPECT_EQ(updates_of_next_frame(), (Journal{"b:update"}));
    c.game_object().set_active(true);
    a.set_enabled(true);
    // They return in the opposite order, c before a, yet the result follows creation, not the time
    // of enabling.
    EXPECT_EQ(updates_of_next_frame(), (Journal{"a:update", "b:update", "c:update"}));
}

TEST_F(FramePhases, EnablingAnEarlierOneDuringTheWalkCallsItNextFrame) {
    Walker& a = walker("a");
    Walker& b = walker("b");
    walker("c");
    frames(1);
    a.set_enabled(false);
    frames(1);
    // By now the walk is past a's place, so a is not called late in this frame; it gets its old
    // place back in the next.
    b.on_update = [&a] { a.set_enabled(true); };
    EXPECT_EQ(updates_of_next_frame(), (Journal{"b:update", "c:update"}));
    EXPECT_EQ(updates_of_next_frame(), (Journal{"a:update", "b:update", "c:update"}));
}

TEST_F(FramePhases, ChildrenComeBackWithTheirParentInCreationOrder) {
    Walker& parent = walker("parent");
    walker("child", &parent.game_object());
    walker("later");
    frames(1);
    // The child has no change of its own, but an inactive parent takes it out of the walk as well.
    parent.game_object().set_active(false);
    EXPECT_EQ(updates_of_next_frame(), (Journal{"later:update"}));
    parent.game_object().set_active(true);
    // The child comes between the two because it was created second, not because it sits below the
    // parent.
    EXPECT_EQ(updates_of_next_frame(), (Journal{"parent:update", "child:update", "later:update"}));
}

TEST_F(FramePhases, EachPhaseCallsTheHooksATypeOverrides) {
    scene().create("late").add_component<OnlyLate>(&journal);
    scene().create("derived").add_component<FromQuiet>(&journal);
    FixedOnly& fixed = scene().create("fixed").add_component<FixedOnly>();
    walker("w");
    frames(1);
    // Drops the lines of the first frame, in which the components started, so the counts of 3
    // below match the three frames that follow.
    journal.clear();
    frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "only:late"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "derived:update"), 3);
    // Unlike the journal, steps is not reset after the first frame, so the two agree only while
    // that frame holds no fixed step for these components.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "w:fixed"), fixed.steps);
    // Keeps the comparison above from passing as 0 == 0.
    EXPECT_GT(fixed.steps, 0);
}

TEST_F(FramePhases, AComponentThatNeverStartedIsNotCalled) {
    GameObject& hidden = scene().create("hidden");
    // Comes before the component is added, so the Walker never becomes active. The other one is
    // disabled before its first frame; neither gets as far as starting.
    hidden.set_active(false);
    hidden.add_component<Walker>(&journal, "hidden");
    Walker& off = walker("off");
    off.set_enabled(false);
    frames(5);
    // Walker notes all three phases, so an empty journal covers fixed and late updates too.
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace sp::test
