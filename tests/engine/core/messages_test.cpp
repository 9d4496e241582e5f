/*
 * Sends messages through a three-level chain of objects and checks who hears them, in what order,
 * and what the sender gets back. Receivers on all three objects write to one journal owned by the
 * test, so a single list comparison proves both the set of hearers and their order across objects.
 * Further tests cover inactive objects, the log line for an unhandled message, and reading an
 * argument as another numeric kind.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

class Receiver : public Component {
  public:
    explicit Receiver(std::vector<std::string>* journal) : journal_(journal) {}

  protected:
    bool on_message(const Message& m) override {
        // Returning false means not handled, which is why "doRetract" has no receiver although
        // leaf carries this component.
        if (!m.is("Damage")) return false;
        journal_->push_back(name() + ":" + to_text(m.as_float()));
        return true;
    }

  private:
    std::vector<std::string>* journal_;
};

class Messages : public EngineTest {
  protected:
    std::vector<std::string> journal;
    GameObject& root = scene().create("root");
    GameObject& mid = scene().create("mid", &root);
    GameObject& leaf = scene().create("leaf", &mid);

    void SetUp() override {
        for (GameObject* go : {&root, &mid, &leaf})
            go->add_component<Receiver>(&journal);
    }
    using J = std::vector<std::string>;
};

TEST_F(Messages, SendReachesEveryHandlerOnTheObjectOnly) {
    // SetUp already gave mid a Receiver, so this is its second and the journal must show two equal
    // lines.
    Receiver& second = mid.add_component<Receiver>(&journal);
    second.set_enabled(false);  // disabled components still hear messages
    EXPECT_TRUE(mid.send_message("Damage", 12.5f));
    EXPECT_EQ(journal, (J{"mid:12.5", "mid:12.5"}));
}

TEST_F(Messages, UpwardsAndBroadcastFollowTheHierarchy) {
    leaf.send_message_upwards("Damage", 3);
    EXPECT_EQ(journal, (J{"leaf:3", "mid:3", "root:3"}));
    journal.clear();
    root.broadcast_message("Damage", 1.0f);
    EXPECT_EQ(journal, (J{"root:1", "mid:1", "leaf:1"}));
}

// Marks each message it hears as dealt with; notes whether it arrived marked.
class Taker : public Component {
  public:
    explicit Taker(std::vector<std::string>* journal) : journal_(journal) {}

  protected:
    bool on_message(const Message& m) override {
        journal_->push_back(name() + (m.taken ? ":taken" : ":fresh"));
        m.taken = true;
        return true;
    }

  private:
    std::vector<std::string>* journal_;
};

TEST_F(Messages, AMarkAsTakenTravelsOnWithTheMessageOnly) {
    J seen;
    mid.add_component<Taker>(&seen);
    root.add_component<Taker>(&seen);
    leaf.send_message_upwards("Damage", 1.0f);
    // The second send starts fresh, so the mark lives in the message and not in the components.
    leaf.send_message_upwards("Damage", 1.0f);
    EXPECT_EQ(seen, (J{"mid:fresh", "root:taken", "mid:fresh", "root:taken"}));
}

TEST_F(Messages, InactiveObjectsAreSkipped) {
    // Leaf stays active itself but hangs under mid, so it falls silent too, even when addressed
    // directly.
    mid.set_active(false);
    root.broadcast_message("Damage", 2.0f);
    EXPECT_EQ(journal, (J{"root:2"}));
    EXPECT_FALSE(leaf.send_message("Damage", 2.0f));
}

TEST_F(Messages, RequiredReceiverLogsWhenNobodyHandles) {
    EXPECT_FALSE(leaf.send_message("doRetract", {}, SendOptions::RequireReceiver));
    EXPECT_TRUE(logged("SendMessage doRetract has no receiver!"));
    EXPECT_FALSE(leaf.send_message("doNormal"));
    EXPECT_FALSE(logged("doNormal"));
}

TEST_F(Messages, ArgumentsConvertBetweenNumericKinds) {
    MessageArg i = 7, f = 2.5f, none;
    EXPECT_EQ((Message{"x", i}.as_float()), 7.0f);
    EXPECT_EQ((Message{"x", f}.as_int()), 2);
    // The parameter of as_float is the fallback for an empty argument.
    EXPECT_EQ((Message{"x", none}.as_float(-1.0f)), -1.0f);
}

}  // namespace
}  // namespace sp::test
