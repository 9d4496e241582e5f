/*
 * Checks toggles alone and in groups: what flips them, what a group permits, and who is told in
 * which order. Each toggle made by the fixture writes its name and new state to one shared
 * journal, so a comparison shows both the notifications and their order across toggles. A group
 * normally keeps one member on: switching another on turns the old one off, and switching the last
 * one off is refused.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_fixture.h"

namespace sp::test {
namespace {

class ToggleState : public UiTest {
  protected:
    std::vector<std::string> journal;

    // The starting state is set silently and the group joined before the listener is added, so
    // nothing done here reaches the journal. The listener copies the name, since it outlives the
    // argument.
    Toggle& toggle(const std::string& name, ToggleGroup* group = nullptr, bool on = false) {
        Toggle& t = scene().create(name).add_component<Toggle>();
        t.set_is_on_without_notify(on);
        t.set_group(group);
        t.on_value_changed.add_listener(
            [this, name](bool v) { journal.push_back(name + (v ? ":on" : ":off")); });
        return t;
    }
    ToggleGroup& group(bool allow_switch_off = false) {
        ToggleGroup& g = scene().create("group").add_component<ToggleGroup>();
        g.allow_switch_off = allow_switch_off;
        return g;
    }
};

TEST_F(ToggleState, SettingFromCodeNotifiesOnChangeOnly) {
    Toggle& t = toggle("t");
    t.set_is_on(true);
    t.set_is_on(true);
    t.set_is_on_without_notify(false);
    // The silent call above has already turned it off, so this is no change and adds nothing to
    // the journal.
    t.set_is_on(false);
    t.set_is_on(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"t:on", "t:on"}));
}

TEST_F(ToggleState, TapFlipsWhenInteractableAndTheGraphicFollows) {
    Toggle& t = toggle("t");
    Image& check = scene().create("check", &t.game_object()).add_component<Image>();
    t.graphic = check;
    EXPECT_TRUE(t.tap({0, 0}));
    EXPECT_TRUE(t.is_on());
    EXPECT_TRUE(check.enabled());
    t.tap({0, 0});
    EXPECT_FALSE(check.enabled());
    t.interactable = false;
    // A tap on a toggle that is not interactable reports that it was not taken and leaves the
    // state alone.
    EXPECT_FALSE(t.tap({0, 0}));
    EXPECT_FALSE(t.is_on());
    t.set_is_on(true);
    EXPECT_TRUE(t.is_on()) << "code may still set it";
    EXPECT_EQ(journal, (std::vector<std::string>{"t:on", "t:off", "t:on"}));
}

TEST_F(ToggleState, GroupKeepsOneOnAndNotifiesTheOneTurnedOff) {
    ToggleGroup& g = group();
    Toggle& a = toggle("a", &g, true);
    Toggle& b = toggle("b", &g);
    Toggle& c = toggle("c", &g);
    b.set_is_on(true);
    EXPECT_FALSE(a.is_on());
    EXPECT_TRUE(b.is_on());
    // The toggle losing its place is told before the one gaining it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:off", "b:on"}));
    journal.clear();

    // The refusal holds for code and taps alike, and it is silent: the journal gets no off and on
    // pair.
    b.set_is_on(false);
    b.tap({0, 0});
    EXPECT_TRUE(b.is_on()) << "the last toggle on cannot be switched off";
    EXPECT_TRUE(journal.empty());

    c.tap({0, 0});
    EXPECT_EQ(g.active_toggles(), (std::vector<Toggle*>{&c}));
    EXPECT_EQ(journal, (std::vector<std::string>{"b:off", "c:on"}));
}

TEST_F(ToggleState, GroupAllowingSwitchOffLetsTheLastOneGo) {
    ToggleGroup& g = group(true);
    Toggle& a = toggle("a", &g, true);
    a.set_is_on(false);
    EXPECT_FALSE(g.any_toggles_on());
}

TEST_F(ToggleState, SetAllTogglesOffIgnoresTheSwitchOffRule) {
    ToggleGroup& g = group();
    Toggle& a = toggle("a", &g, true);
    toggle("b", &g);
    g.set_all_toggles_off();
    EXPECT_FALSE(a.is_on());
    // The group's setting must read the same afterwards; only this one call passes over the rule.
    EXPECT_FALSE(g.allow_switch_off);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:off"}));
}

TEST_F(ToggleState, StartingGroupTurnsTheFirstOnWhenNoneIs) {
    Toggle* a;
    Toggle* b;
    {
        // The group and its toggles are built together inside one scope, and the frame run after
        // it closes is where the group starts and finds none of them on.
        Scene::BuildScope build(scene());
        ToggleGroup& g = group();
        a = &toggle("a", &g);
        b = &toggle("b", &g);
    }
    frames(1);
    EXPECT_TRUE(a->is_on());
    EXPECT_FALSE(b->is_on());
}

TEST_F(ToggleState, InactiveOrDisabledGroupMembersTakeNoPart) {
    ToggleGroup& g = group();
    Toggle& a = toggle("a", &g, true);
    Toggle& b = toggle("b", &g);
    a.game_object().set_active(false);
    b.set_is_on(true);
    // Both toggles are on at this point, because the group counts active members only. For the
    // same reason a cannot stand in for b below, and b is refused when it tries to go off.
    EXPECT_TRUE(a.is_on()) << "an inactive toggle is left alone";
    b.set_is_on(false);
    EXPECT_TRUE(b.is_on()) << "b is the only taking part one that is on";
    g.set_enabled(false);
    b.set_is_on(false);
    EXPECT_FALSE(b.is_on()) << "a disabled group has no rules";
}

TEST_F(ToggleState, JoiningAGroupWhileOnTurnsTheOthersOffAndLeavingFreesIt) {
    ToggleGroup& g = group();
    Toggle& a = toggle("a", &g, true);
    Toggle& b = toggle("b", nullptr, true);
    // The newcomer wins: it arrives switched on, so the member that was on gives way.
    b.set_group(&g);
    EXPECT_FALSE(a.is_on());
    b.set_group(nullptr);
    b.set_is_on(false);
    EXPECT_FALSE(b.is_on());
    EXPECT_EQ(g.active_toggles().size(), 0u);
}

TEST_F(ToggleState, ListenerDestroyingAnotherToggleOfTheGroupIsSafe) {
    ToggleGroup& g = group();
    Toggle& a = toggle("a", &g, true);
    Toggle& b = toggle("b", &g);
    Ref<Toggle> ref_a(a);
    // This runs after the journal's listener on the same toggle, so "a:off" is written before b is
    // destroyed. That happens while b's own set_is_on is still running, and "b:on" must then never
    // be sent.
    a.on_value_changed.add_listener([&](bool) { scene().destroy_immediate(b.game_object()); });
    Ref<Toggle> ref_b(b);
    b.set_is_on(true);
    // Ask through the Ref: the plain reference b refers to a destroyed toggle by now.
    EXPECT_FALSE(ref_b);
    EXPECT_TRUE(ref_a);
    EXPECT_FALSE(a.is_on());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:off"}));
}

}  // namespace
}  // namespace sp::test
