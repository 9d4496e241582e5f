// A component or timed call that throws is logged as an error and the frame goes on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

class Thrower : public Component {
  public:
    // Names the one hook that should throw; the other hooks of the instance return normally.
    explicit Thrower(std::string hook) : hook_(std::move(hook)) {}

  protected:
    void start() override { maybe_throw("start"); }
    void update() override { maybe_throw("update"); }
    void late_update() override { maybe_throw("late_update"); }
    void fixed_update() override { maybe_throw("fixed_update"); }

  private:
    void maybe_throw(const char* hook) {
        // The message carries the hook's name, "bad start" for instance, so the log line can be
        // traced to the hook that threw.
        if (hook_ == hook) throw std::runtime_error(std::string("bad ") + hook);
    }
    std::string hook_;
};

// Shows by its count that frames still reach components that do not throw.
class Counter : public Component {
  public:
    int updates = 0;

  protected:
    void update() override { ++updates; }
};

using HookErrors = EngineTest;

TEST_F(HookErrors, EachHookThatThrowsIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> reported;
    engine.log().add_error_listener([&](std::string_view line) { reported.emplace_back(line); });
    for (const char* hook : {"start", "update", "late_update", "fixed_update"})
        scene().create(std::string("throws in ") + hook).add_component<Thrower>(hook);
    // Created after the throwers, so its update comes after theirs and would be lost if an
    // exception ended the walk.
    auto& after = scene().create("after").add_component<Counter>();
    // Two frames have to include a fixed step, or the fixed_update thrower would have nothing to
    // report.
    frames(2);
    EXPECT_EQ(after.updates, 2);
    for (const char* hook : {"start", "update", "late_update", "fixed_update"})
        EXPECT_TRUE(logged(std::string("Exception in ") + hook + " of 'throws in " + hook +
                           "': bad " + hook))
            << hook;
    EXPECT_EQ(engine.log().error_count(), static_cast<int>(reported.size()));
    // At least one line per thrower; hooks that run in both frames may report more than once.
    EXPECT_GE(reported.size(), 4u);
}

TEST_F(HookErrors, ATimedCallThatThrowsDoesNotStopTheOthers) {
    auto& owner = scene().create("owner").add_component<Counter>();
    int later = 0;
    // Both calls are due at 0.1 s and the throwing one is registered first. Ten frames, about 0.17
    // s, go past that time.
    owner.invoke("explodes", 0.1f, [] { throw std::runtime_error("boom"); });
    owner.invoke("later", 0.1f, [&] { ++later; });
    frames(10);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(logged("Exception in timed call 'explodes': boom"));
}

}  // namespace
}  // namespace sp::test
