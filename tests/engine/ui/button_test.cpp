/*
 * Clicks buttons and checks which listeners run, in what order, and what happens when a listener
 * changes the list or destroys the button during the click. The rule behind most tests is that a
 * click runs the listeners present when it starts, so removals count from the next click. A click
 * or tap returns whether the button accepted it. The last test works on a UiEvent directly,
 * without a button or a scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/ui_fixture.h"

namespace sp::test {
namespace {

using ButtonClick = UiTest;

TEST_F(ButtonClick, CallsListenersInTheOrderAdded) {
    Button& b = scene().create("b").add_component<Button>();
    std::vector<int> calls;
    b.on_click.add_listener([&] { calls.push_back(1); });
    b.on_click.add_listener([&] { calls.push_back(2); });
    EXPECT_TRUE(b.click());
    EXPECT_TRUE(b.click());
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(ButtonClick, DoesNothingUnlessInteractableEnabledAndActive) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own way of switching the button off.
        void (*make_dead)(Button&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"component disabled", [](Button& b) { b.set_enabled(false); }},
        {"object inactive", [](Button& b) { b.game_object().set_active(false); }},
        {"parent inactive",
         [](Button& b) { b.transform().parent()->game_object().set_active(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new parent and button, since the last one deactivates the parent.
        // Reusing the names is allowed.
        GameObject& parent = scene().create("parent");
        Button& b = scene().create("b", &parent).add_component<Button>();
        int calls = 0;
        b.on_click.add_listener([&] { ++calls; });
        c.make_dead(b);
        EXPECT_FALSE(b.click());
        // A tap has to refuse under the same conditions as a click, and neither may reach the
        // listener.
        EXPECT_FALSE(b.tap({0, 0}));
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(ButtonClick, ListenerRemovingItselfRunsOnceAndTheOthersKeepRunning) {
    Button& b = scene().create("b").add_component<Button>();
    std::vector<std::string> calls;
    // Declared before the listener, which captures it by reference and reads it only during the
    // click, when add_listener has already stored the id.
    int once = 0;
    once = b.on_click.add_listener([&] {
        calls.push_back("once");
        b.on_click.remove_listener(once);
    });
    b.on_click.add_listener([&] { calls.push_back("always"); });
    b.click();
    b.click();
    // The first click runs both listeners even though the first removes itself; the second click
    // finds only "always".
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always"}));
}

TEST_F(ButtonClick, RemovingAllListenersDuringAClickTakesEffectFromTheNextClick) {
    Button& b = scene().create("b").add_component<Button>();
    int later = 0;
    b.on_click.add_listener([&] { b.on_click.remove_all_listeners(); });
    b.on_click.add_listener([&] { ++later; });
    b.click();
    EXPECT_EQ(later, 1) << "the listener list of a click is fixed when it starts";
    // The list is already empty here, although the second listener ran after it was cleared.
    EXPECT_EQ(b.on_click.listener_count(), 0);
    b.click();
    EXPECT_EQ(later, 1);
}

TEST_F(ButtonClick, ShortAndLongListsRunWholeWhileTheFirstListenerClearsThem) {
    // Different lengths are tried because a click has to keep its listeners alive after the list
    // is cleared, however many there are. With count 3 the calls are 0, 1, 2 from the first click
    // and nothing from the second.
    for (int count : {1, 3, 4, 5, 11}) {
        SCOPED_TRACE(count);
        Button& b = scene().create("b").add_component<Button>();
        std::vector<int> calls;
        b.on_click.add_listener([&] {
            calls.push_back(0);
            b.on_click.remove_all_listeners();
        });
        // The index is captured by value, as the loop variable changes and ends before the click.
        for (int i = 1; i < count; ++i)
            b.on_click.add_listener([&calls, i] { calls.push_back(i); });
        b.click();
        b.click();
        std::vector<int> expected(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            expected[static_cast<size_t>(i)] = i;
        EXPECT_EQ(calls, expected);
    }
}

// The button is gone before its own click returns, so click must not touch it afterwards, yet
// still has to run the second listener and return true. The Ref is what can be asked here; b and
// go no longer refer to live objects.
TEST_F(ButtonClick, ListenerMayDestroyTheButtonAtOnce) {
    GameObject& go = scene().create("b");
    Button& b = go.add_component<Button>();
    Ref<Button> ref(b);
    int after = 0;
    b.on_click.add_listener([&] { scene().destroy_immediate(go); });
    b.on_click.add_listener([&] { ++after; });
    EXPECT_TRUE(b.click());
    EXPECT_FALSE(ref);
    EXPECT_EQ(after, 1) << "listeners already due still run";
}

TEST_F(ButtonClick, ListenerMayDestroyTheButtonAtTheEndOfTheFrame) {
    GameObject& go = scene().create("b");
    Button& b = go.add_component<Button>();
    Ref<Button> ref(b);
    b.on_click.add_listener([&] { destroy(go); });
    b.click();
    // destroy only marks the object: the button outlives the click and goes when the frame has
    // run.
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST(UiEventTest, ListenersKeepTheirOwnStateAndIdsAreChecked) {
    UiEvent<int> event;
    std::vector<int> seen;
    // The running total lives inside the listener: 2, then 2 + 3 = 5. Calling a fresh copy each
    // time would give 2 and 3.
    int id = event.add_listener([&seen, total = 0](int v) mutable {
        total += v;
        seen.push_back(total);
    });
    event.invoke(2);
    event.invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 5})) << "a listener is not copied between calls";
    // A null listener is refused with id 0 and not stored, so 0 can stand for "no listener", as in
    // the self-removal test above.
    EXPECT_EQ(event.add_listener(nullptr), 0);
    EXPECT_EQ(event.listener_count(), 1);
    EXPECT_FALSE(event.remove_listener(id + 100));
    EXPECT_TRUE(event.remove_listener(id));
    // Removing the same id twice fails the second time.
    EXPECT_FALSE(event.remove_listener(id));
    event.invoke(1);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace sp::test
