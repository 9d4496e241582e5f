/*
 * Edits an InputField and checks its text, its limit, its focus and the events it sends. Text
 * arrives either from code through set_text, which needs no focus, or from the player through type
 * and backspace, after a tap or activate has given the field focus. Both ways respect the
 * character limit and report changes; submit ends the edit and drops the focus.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/ui_fixture.h"

namespace sp::test {
namespace {

class InputFieldEdit : public UiTest {
  protected:
    InputField& field = scene().create("field").add_component<InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    // Tests that compare events call this first, since only what happens afterwards is recorded.
    void listen() {
        field.on_value_changed.add_listener([this](std::string s) { changes.push_back(s); });
        field.on_end_edit.add_listener([this](std::string s) { ends.push_back(s); });
    }
};

// A limit of 0 means no limit. Characters are counted, not bytes: limit 3 keeps four bytes of the
// third case, because its second character takes two, and a cut never falls inside a character.
TEST_F(InputFieldEdit, CharacterLimitCountsUtf8Characters) {
    struct Case {
        std::string in;
        int limit;
        std::string out;
    };
    const Case cases[] = {
        {"hello", 0, "hello"},
        {"hello", 3, "hel"},
        {"h\xC3\xA9llo", 3, "h\xC3\xA9l"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
        {"ab", 5, "ab"},
        {"", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in + " limit " + std::to_string(c.limit));
        EXPECT_EQ(InputField::truncate_utf8(c.in, c.limit), c.out);
    }
}

TEST_F(InputFieldEdit, SettingTextNotifiesOnChangeAndRespectsTheLimit) {
    listen();
    field.set_text("Player");
    // Setting the same text again is no change and sends nothing.
    field.set_text("Player");
    field.set_character_limit(4);  // cuts the current text
    field.set_text("Playing");     // cut to "Play" again: no change
    field.set_text_without_notify("Pl");
    EXPECT_EQ(field.text(), "Pl");
    EXPECT_EQ(changes, (std::vector<std::string>{"Player", "Play"}));
    // A negative limit is stored as 0, that is, no limit, and logged.
    field.set_character_limit(-1);
    EXPECT_EQ(field.character_limit(), 0);
    EXPECT_TRUE(logged("character limit -1"));
}

TEST_F(InputFieldEdit, TypingNeedsFocusAndSubmitEndsTheEdit) {
    listen();
    field.set_character_limit(4);
    EXPECT_FALSE(field.type("ab")) << "not focused yet";
    EXPECT_TRUE(field.tap({0, 0}));
    EXPECT_TRUE(field.is_focused());
    EXPECT_TRUE(field.type("ab"));
    // Two places are left for three characters, so the last is dropped; the call still returns
    // true because some text went in.
    EXPECT_TRUE(field.type("c\xC3\xA9z"));
    EXPECT_EQ(field.text(), "abc\xC3\xA9");
    EXPECT_FALSE(field.type("x")) << "full";
    EXPECT_TRUE(field.backspace());
    EXPECT_EQ(field.text(), "abc") << "a multi-byte character goes as one";
    EXPECT_TRUE(field.submit());
    EXPECT_FALSE(field.is_focused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
    // One event per accepted call, not per character. The backspace counts as a change, while the
    // submit reports only to the end-of-edit listeners.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc\xC3\xA9", "abc"}));
}

TEST_F(InputFieldEdit, NotInteractableTakesNoFocusNoTypingNoSubmit) {
    listen();
    // Focus is given first, so the refusals below come from the interactable flag and not from
    // missing focus.
    field.activate();
    field.interactable = false;
    EXPECT_FALSE(field.type("a"));
    EXPECT_FALSE(field.submit());
    EXPECT_FALSE(field.tap({0, 0}));
    EXPECT_TRUE(ends.empty());
    field.interactable = true;
    field.game_object().set_active(false);
    EXPECT_FALSE(field.is_focused()) << "deactivating drops the focus";
}

TEST_F(InputFieldEdit, TextAndPlaceholderComponentsFollowTheText) {
    Text& shown = scene().create("shown", &field.game_object()).add_component<Text>();
    Text& hint = scene().create("hint", &field.game_object()).add_component<Text>("Your name");
    // The field updates both components as soon as its text changes, without a frame. The
    // placeholder is switched through its enabled flag and shows only while the text is empty.
    field.text_component = shown;
    field.placeholder = hint;
    field.set_text("Ann");
    EXPECT_EQ(shown.text, "Ann");
    EXPECT_FALSE(hint.enabled());
    field.set_text("");
    EXPECT_TRUE(hint.enabled());
}

}  // namespace
}  // namespace sp::test
