/*
 * Checks the animator's state machine by building a small soldier machine, stepping whole frames
 * of 1/60 s and reading the current state back. SetUp gives the tests two looping states, two
 * timed ones and the transitions between them. The tests then drive it through triggers or direct
 * play calls and look at state names, parameters and logged messages. Two helper behaviours take
 * part from inside the machine: one journals entries and exits, the other asks for a new state
 * while an entry is still being handled.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

// Writes to a journal owned by the test, so the journal must live as long as states can still
// change. One instance is attached per state, and the lines from several states end up in one list
// in the order they happened.
class CountEntries : public StateBehaviour {
  public:
    explicit CountEntries(std::vector<std::string>* journal) : journal_(journal) {}
    // Reads the name from the animator instead of storing it, so the line also proves that the
    // current state is already the entered one when the hook runs.
    void on_state_enter(Animator& a) override {
        journal_->push_back("enter " + a.current_state_name());
    }
    void on_state_exit(Animator& a) override {
        // By the time an exit hook runs the animator already reports the state being entered,
        // hence "now": leaving fire for idle gives "exit, now idle".
        journal_->push_back("exit, now " + a.current_state_name());
    }

  private:
    std::vector<std::string>* journal_;
};

// Sends the machine straight on from its enter hook.
class Redirect : public StateBehaviour {
  public:
    explicit Redirect(std::string to) : to_(std::move(to)) {}
    // Calls play while the animator is still inside its own state change, so the request arrives
    // before the remaining enter hooks of the state have run.
    void on_state_enter(Animator& a) override { a.play(to_); }

  private:
    std::string to_;
};

class AnimatorTest : public EngineTest {
  protected:
    // Created while the fixture is constructed, so the component already exists when SetUp adds
    // states to it.
    Animator& animator = scene().create("soldier").add_component<Animator>();

    void SetUp() override {
        // The tests expect idle after the first frame without any play call, so this first state
        // is also where the machine begins.
        animator.add_state("idle", 1.0f, true);
        animator.add_state("fire", 0.5f);
        animator.add_state("aim", 1.0f, true);
        animator.add_state("shoot", 0.25f);
        animator.add_trigger("Fire");
        animator.add_trigger("Shoot");
        animator.add_transition("Fire", "fire");           // from any state
        animator.add_transition("aim", "Shoot", "shoot");  // only from aim
        // Exit transitions need no trigger: they are taken once the state's length has run out, so
        // fire returns to idle after 0.5 s.
        animator.add_exit_transition("fire", "idle");
        animator.add_exit_transition("shoot", "aim");
    }
};

TEST_F(AnimatorTest, TriggerFiresTransitionAndIsConsumedThenExitReturns) {
    frames(1);
    EXPECT_TRUE(animator.is_in_state("idle"));
    animator.set_trigger("Fire");
    frames(1);
    EXPECT_TRUE(animator.is_in_state("fire"));
    // Taking the transition clears the trigger; if it stayed set, the any-state rule would enter
    // fire again on the next frame.
    EXPECT_FALSE(animator.get_bool("Fire"));
    // The frame that takes the transition also advances the new state, so one frame is already on
    // its clock: (1/60) / 0.5 = 0.033.
    EXPECT_NEAR(animator.normalized_time(), (1.0f / 60.0f) / 0.5f, 1e-4f);
    frames(28);  // 29 frames in the 0.5 s state
    EXPECT_TRUE(animator.is_in_state("fire"));
    // The 30th frame brings the state to 30/60 = 0.5 s, which is its full length.
    frames(1);
    EXPECT_TRUE(animator.is_in_state("idle"));
}

TEST_F(AnimatorTest, TriggerThatFiresNothingStaysSetUntilUsedOrReset) {
    frames(1);
    animator.set_trigger("Shoot");
    frames(10);
    EXPECT_TRUE(animator.is_in_state("idle"));
    // Shoot only leads out of aim, so ten frames in idle neither use it nor drop it.
    EXPECT_TRUE(animator.get_bool("Shoot"));
    animator.play("aim");
    // The trigger set back in idle is still waiting, so the first frame in aim moves straight on
    // to shoot.
    frames(1);
    EXPECT_TRUE(animator.is_in_state("shoot"));
    EXPECT_FALSE(animator.get_bool("Shoot"));
    // Shoot lasts 0.25 s, or 15 frames, and one has already passed, so this reaches the exit with
    // a frame to spare.
    frames(15);
    EXPECT_TRUE(animator.is_in_state("aim"));

    animator.set_trigger("Fire");
    // Set and reset fall between two frames, so the machine never gets to see the trigger.
    animator.reset_trigger("Fire");
    frames(1);
    EXPECT_TRUE(animator.is_in_state("aim"));
}

TEST_F(AnimatorTest, StateBehavioursHearEachEntryAndExitOnce) {
    std::vector<std::string> journal;
    animator.add_behaviour<CountEntries>("fire", &journal);
    frames(1);
    animator.set_trigger("Fire");
    frames(5);
    animator.set_trigger("Fire");  // any-state transition back into fire: a new entry
    // Starts the 0.5 s over from the second entry; 40 frames cover the 30 it needs, and idle has
    // no journal to add lines of its own.
    frames(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter fire", "exit, now fire", "enter fire",
                                                 "exit, now idle"}));
}

TEST_F(AnimatorTest, SwitchFromAnEnterHookWaitsForTheOtherHooks) {
    std::vector<std::string> journal;
    animator.add_state("bounce", 1.0f);
    animator.add_behaviour<Redirect>("bounce", "aim");
    animator.add_behaviour<CountEntries>("bounce", &journal);  // still hears the entry
    animator.add_behaviour<CountEntries>("aim", &journal);
    animator.play("bounce");
    // No frame has run: play itself carries out the redirect before it returns.
    EXPECT_TRUE(animator.is_in_state("aim"));
    // The second hook still reads "bounce" although the redirect ran before it, so the switch to
    // aim is held back until the hooks of the entry are done.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter bounce", "exit, now aim", "enter aim"}));

    animator.add_behaviour<Redirect>("idle", "aim");  // aim <-> idle forever
    animator.add_behaviour<Redirect>("aim", "idle");
    // Both states now redirect to each other, so play can only return if the animator gives up
    // after some number of switches and logs it.
    animator.play("idle");
    EXPECT_TRUE(logged("keep switching states"));
}

TEST_F(AnimatorTest, DampedFloatConvergesWithoutOvershoot) {
    animator.add_float("Speed");
    const float dt = 1.0f / 60.0f;
    float previous = 0.0f;
    // Six steps of 1/60 s add up to 0.1 s, exactly one damp time.
    for (int i = 0; i < 6; ++i)
        animator.set_float("Speed", 1.0f, 0.1f, dt);
    const float at_damp_time = animator.get_float("Speed");
    EXPECT_GT(at_damp_time, 0.4f);  // a critically damped spring is ~60% there
    EXPECT_LT(at_damp_time, 0.8f);
    for (int i = 0; i < 60; ++i) {
        animator.set_float("Speed", 1.0f, 0.1f, dt);
        const float v = animator.get_float("Speed");
        // Rising values that stay at or below the target are what rules out both overshoot and
        // swinging back.
        EXPECT_GE(v, previous);
        EXPECT_LE(v, 1.0f);
        previous = v;
    }
    EXPECT_NEAR(animator.get_float("Speed"), 1.0f, 1e-3f);
    // Without damp time and step the value is set at once, and a negative one is kept as it is.
    animator.set_float("Speed", -2.0f);
    EXPECT_FLOAT_EQ(animator.get_float("Speed"), -2.0f);
}

TEST_F(AnimatorTest, ParametersHoldValuesAndUnknownOnesLogOnce) {
    animator.add_bool("Grounded", true);
    animator.add_integer("Weapon", 2);
    EXPECT_TRUE(animator.get_bool("Grounded"));
    animator.set_bool("Grounded", false);
    EXPECT_FALSE(animator.get_bool("Grounded"));
    animator.set_integer("Weapon", 5);
    EXPECT_EQ(animator.get_integer("Weapon"), 5);

    animator.set_bool("Crouch", true);
    // The repeated call is deliberate: the same unknown name must give one log line, not two.
    animator.set_bool("Crouch", true);
    EXPECT_FALSE(animator.has_parameter("Crouch"));
    EXPECT_FALSE(animator.get_bool("Crouch"));
    EXPECT_EQ(engine.log().count("unknown parameter 'Crouch'"), 1);
    // Reading an unknown parameter yields the zero value of its kind, false or 0.
    EXPECT_FLOAT_EQ(animator.get_float("Nothing"), 0.0f);

    animator.set_float("Weapon", 1.0f);  // wrong kind
    // A setter of the wrong kind is refused and leaves the old value alone; nothing is converted.
    EXPECT_EQ(animator.get_integer("Weapon"), 5);
    EXPECT_TRUE(logged("which is a integer"));
    EXPECT_FALSE(animator.play("dance"));
    EXPECT_TRUE(logged("unknown state 'dance'"));
}

TEST_F(AnimatorTest, SpeedAndTimeScaleDriveStateTime) {
    animator.speed = 2.0f;
    animator.play("fire");
    // At double speed 14 frames count as 28/60 = 0.467 s of the 0.5 s state, and the 15th makes it
    // 0.5 s.
    frames(14);
    EXPECT_TRUE(animator.is_in_state("fire"));
    frames(1);
    EXPECT_TRUE(animator.is_in_state("idle"));

    animator.play("shoot");
    engine.time().set_time_scale(0.0f);
    frames(100);
    EXPECT_TRUE(animator.is_in_state("shoot"));
    // With the time scale at 0 the state's clock does not move at all, so shoot never reaches its
    // exit.
    EXPECT_FLOAT_EQ(animator.normalized_time(), 0.0f);
}

}  // namespace
}  // namespace sp::test
