/*
 * Checks the store's everyday behaviour: typed reads and writes, deletes, and when changes reach
 * the file. Most tests change a store, let a flush or the destructor commit, and then open a
 * second store on the same folder to see what was really saved. Scopes around the stores therefore
 * matter, since they decide when the first one closes. The number of commits and the number of log
 * lines are checked too, so an additional write or message fails a test even when the values are
 * right.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/prefs/prefs_fixture.h"
#include "engine/util/log.h"

namespace sp::test {
namespace {

using Value = std::variant<int, float, std::string>;
using PrefsStoreTest = PrefsFolderTest;

// The type held in the variant chooses the getter, so a key is read as the kind it was written
// with. Each read passes a default meant to differ from the wanted value, so that a missed lookup
// shows.
void expect_holds(const PrefsStore& s, const std::string& key, const Value& want) {
    SCOPED_TRACE("key '" + key + "'");
    ASSERT_TRUE(s.has_key(key));
    if (const int* i = std::get_if<int>(&want)) {
        // Flipping the lowest bit gives a default that can never equal the wanted number: 0 gets
        // 1, and 7 gets 6.
        EXPECT_EQ(s.get_int(key, *i ^ 1), *i);
    } else if (const float* f = std::get_if<float>(&want)) {
        // Floats are compared by their bits, because == would accept 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<uint32_t>(s.get_float(key, 12345.0f)), std::bit_cast<uint32_t>(*f));
    } else {
        EXPECT_EQ(s.get_string(key, "<default>"), std::get<std::string>(want));
    }
}

TEST_F(PrefsStoreTest, ReadsOfAnotherKindConvertOnlyCleanNumbers) {
    // A store made without a folder lives in memory, which is enough here because conversion
    // happens on reading.
    PrefsStore s;
    s.set_int("i", 7);
    s.set_float("f", 2.5f);
    s.set_float("whole", 3.0f);
    s.set_float("huge", 3e9f);
    s.set_string("s", "text");
    s.set_string("coins", "4321");
    s.set_string("neg", "-12");
    s.set_string("spaced", " 12");
    s.set_string("exp", "1e3");
    s.set_string("inf", "inf");
    s.set_string("", "empty key");

    // One key with the result expected from each getter. A text counts as an int only if it is
    // wholly a plain number: "-12" does, " 12" and "1e3" do not, though "1e3" reads as the float
    // 1000. 3e9 is above INT_MAX, 2147483647, so "huge" has no int form.
    struct Case {
        const char* key;
        int i;
        float f;
        const char* str;
        bool has;
    };
    // Defaults passed: -1, -1.5f, "def".
    const Case cases[] = {
        {"i", 7, 7.0f, "7", true},          {"f", -1, 2.5f, "2.5", true},
        {"whole", 3, 3.0f, "3", true},      {"huge", -1, 3e9f, "3E+09", true},
        {"s", -1, -1.5f, "text", true},     {"coins", 4321, 4321.0f, "4321", true},
        {"neg", -12, -12.0f, "-12", true},  {"spaced", -1, -1.5f, " 12", true},
        {"exp", -1, 1000.0f, "1e3", true},  {"inf", -1, -1.5f, "inf", true},
        {"", -1, -1.5f, "empty key", true}, {"absent", -1, -1.5f, "def", false},
        {"I", -1, -1.5f, "def", false},
    };
    Log::active().clear();
    // The second round repeats the reads to show that results stay the same and messages are not
    // repeated. Of the 13 keys, 11 exist and each is read as a foreign kind, which gives the 11
    // lines expected below; the two absent keys log nothing.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(s.get_int(c.key, -1), c.i);
            EXPECT_EQ(s.get_float(c.key, -1.5f), c.f);
            if (std::string_view(c.key) != "huge") {
                EXPECT_EQ(s.get_string(c.key, "def"), c.str);
            }
            EXPECT_EQ(s.has_key(c.key), c.has);
        }
    // One line per key read as another kind, however often it is read.
    EXPECT_EQ(prefs_lines(), 11);
    // The int read comes first in the loop, so it is the one named in the key's single line.
    EXPECT_EQ(Log::active().count("'coins' holds the string \"4321\"; read as the int 4321"), 1);
    EXPECT_EQ(Log::active().count("'s' holds the string \"text\", not an int; reading -1"), 1);
    // Without a default given, an absent key reads as zero or an empty string.
    EXPECT_EQ(s.get_int("absent"), 0);
    EXPECT_EQ(s.get_float("absent"), 0.0f);
    EXPECT_EQ(s.get_string("absent"), "");

    // Writing another kind replaces the kind, not just the value.
    s.set_string("i", "now text");
    // The text is not a number, so the old 7 must not show through.
    EXPECT_EQ(s.get_int("i", -1), -1);
    EXPECT_EQ(s.get_string("i"), "now text");
    s.set_int("s", 3);
    EXPECT_EQ(s.get_string("s", "def"), "3");
    EXPECT_EQ(s.get_int("s"), 3);
}

// Flush and save are harmless calls on a store without a file: nothing is counted as a write,
// nothing is logged, and the values stay.
TEST_F(PrefsStoreTest, MemoryStoreNeverPersists) {
    PrefsStore s;
    EXPECT_FALSE(s.persistent());
    EXPECT_TRUE(s.file().empty());
    s.set_int("a", 1);
    s.delete_all();
    s.set_int("b", 2);
    s.flush();
    s.save();
    EXPECT_EQ(s.writes(), 0u);
    EXPECT_EQ(s.get_int("b"), 2);
    EXPECT_FALSE(s.has_key("a"));
    EXPECT_EQ(prefs_lines(), 0);
}

TEST_F(PrefsStoreTest, ValuesSurviveAReopenExactly) {
    const float inf = std::numeric_limits<float>::infinity();
    // Values and keys that a careless round trip would change: the ends of the int range, floats
    // that need all their bits, infinities, quotes and SQL text, multi-byte characters and the
    // empty key. Strings with a zero byte are built with an explicit length, since the literal
    // alone would end at that byte.
    const std::pair<std::string, Value> values[] = {
        {"zero", 0},
        {"negative", -42},
        {"int_min", INT_MIN},
        {"int_max", INT_MAX},
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"negative_zero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"float_max", std::numeric_limits<float>::max()},
        {"float_lowest", std::numeric_limits<float>::lowest()},
        {"inf", inf},
        {"minus_inf", -inf},
        {"empty", std::string()},
        {"unicode",
         std::string("h\xc3\xa9llo \xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xaf")},
        {"embedded_nul", std::string("a\0b", 3)},
        {"a'b;--", std::string("x'); DROP TABLE prefs;--")},
        {"quote\"key", std::string("\"quoted\"")},
        {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", 5},
        {std::string("k\0ey", 4), 6},
        {"", std::string("empty key")},
    };
    {
        PrefsStore s(dir_);
        ASSERT_TRUE(s.persistent());
        EXPECT_EQ(s.file(), db_file());
        for (const auto& [key, v] : values) {
            // get_if returns null for a type the variant does not hold, so exactly one of the
            // three setters runs.
            if (const int* i = std::get_if<int>(&v)) s.set_int(key, *i);
            if (const float* f = std::get_if<float>(&v)) s.set_float(key, *f);
            if (const auto* str = std::get_if<std::string>(&v)) s.set_string(key, *str);
        }
    }  // no explicit flush: the destructor writes
    PrefsStore s(dir_);
    ASSERT_TRUE(s.persistent());
    for (const auto& [key, v] : values)
        expect_holds(s, key, v);
    // "k" would exist if the key "k\0ey" had been cut at its zero byte.
    EXPECT_FALSE(s.has_key("k"));
    EXPECT_EQ(prefs_lines(), 0);
}

TEST_F(PrefsStoreTest, DeletesPersist) {
    {
        PrefsStore s(dir_);
        for (const char* k : {"a", "b", "c", "d"})
            s.set_int(k, 1);
        // The four keys are committed first, so that the deletes below have saved rows to remove.
        s.flush();
        s.delete_key("a");
        s.set_int("b", 5);
        s.delete_key("b");  // set and deleted in the same frame
        // Deleting a key that was never set must do no harm to the rest of the frame.
        s.delete_key("never-there");
        s.delete_key("d");
        s.set_string("d", "back as text");  // deleted and re-set in the same frame
        s.flush();
    }
    {
        PrefsStore s(dir_);
        EXPECT_FALSE(s.has_key("a"));
        EXPECT_FALSE(s.has_key("b"));
        EXPECT_EQ(s.get_int("c"), 1);
        EXPECT_EQ(s.get_string("d"), "back as text");
        s.delete_all();
        // The effect is visible at once, before anything is flushed.
        EXPECT_FALSE(s.has_key("c"));
        s.set_int("after", 9);  // set after delete_all, same frame
    }
    // The third open shows that delete_all removed the saved rows of "c" and "d", while the key
    // set after it in the same frame was kept.
    PrefsStore s(dir_);
    EXPECT_FALSE(s.has_key("c"));
    EXPECT_FALSE(s.has_key("d"));
    EXPECT_EQ(s.get_int("after"), 9);
}

// Frames of writes to the same keys, each frame ending in a flush: the store, in memory and
// after a reopen, holds the last value of every key. Keys are changed in place and deleted
// keys kept until the flush, so each step here is a path through that bookkeeping.
TEST_F(PrefsStoreTest, KeysSetAgainKeepTheirLastValue) {
    // One step of a scripted run. Key and value count only for the steps that need them; v
    // otherwise holds the int 0.
    struct Op {
        enum { set, erase, erase_all, end_frame } what;
        std::string key;
        Value v = 0;
    };
    using Want = std::vector<std::pair<std::string, Value>>;  // sorted by key
    // At 40 characters this is longer than common std::string implementations keep inside the
    // object, so replacing a short text with it needs new storage.
    const std::string long_text(40, 'L');
    const auto set = [](std::string k, Value v) { return Op{Op::set, std::move(k), std::move(v)}; };
    const auto erase = [](std::string k) { return Op{Op::erase, std::move(k)}; };
    const Op wipe{Op::erase_all, ""};
    const Op frame{Op::end_frame, ""};
    // The name labels the case and is also its folder, so two cases must not share one. The wanted
    // list has to be sorted, because it is compared with entries() as a whole.
    struct Case {
        const char* name;
        std::vector<Op> ops;
        Want want;
    };
    // In the last of these cases "a" goes 1, commit, 9, wipe, 3, commit, 4, so only a = 4 may
    // remain and "b" must stay gone.
    std::vector<Case> cases = {
        {"twice in a frame", {set("a", 1), set("a", 2)}, {{"a", 2}}},
        {"in every frame", {set("a", 1), frame, set("a", 2), frame, set("a", 3)}, {{"a", 3}}},
        {"back to the saved value in a frame",
         {set("a", 1), frame, set("a", 2), set("a", 1)},
         {{"a", 1}}},
        {"string longer then shorter",
         {set("s", std::string("short")), frame, set("s", long_text), frame,
          set("s", std::string("x"))},
         {{"s", std::string("x")}}},
        {"string shorter then longer in a frame",
         {set("s", long_text), frame, set("s", std::string("y")), set("s", long_text + "!")},
         {{"s", long_text + "!"}}},
        {"kind changes each frame",
         {set("k", 5), frame, set("k", std::string("five")), frame, set("k", 0.5f)},
         {{"k", 0.5f}}},
        {"deleted then set in a frame", {set("a", 1), frame, erase("a"), set("a", 7)}, {{"a", 7}}},
        {"set then deleted in a frame", {set("a", 1), frame, set("a", 2), erase("a")}, {}},
        {"new key set and deleted in a frame", {set("b", 1), erase("b"), set("c", 1)}, {{"c", 1}}},
        {"deleted in one frame, set in the next",
         {set("a", 1), frame, erase("a"), frame, set("a", 4), frame, set("a", 5)},
         {{"a", 5}}},
        {"a deleted key's entry taken by a longer new key",
         {set("a", 1), frame, erase("a"), frame, set(long_text + "key", 2), set("c", 3)},
         {{long_text + "key", 2}, {"c", 3}}},
        {"set again after deleting everything",
         {set("a", 1), set("b", 2), frame, set("a", 9), wipe, set("a", 3), frame, set("a", 4)},
         {{"a", 4}}},
    };
    // More new keys in a frame than the store makes room for at open.
    std::vector<Op> many_ops;
    Want many_want;
    // Adding 1000 gives each number four digits, so the order of insertion is also the sorted
    // order: many1000 to many1149. With bare numbers many10 would sort before many2, and the
    // comparison would fail.
    for (int i = 0; i < 150; ++i) {
        many_ops.push_back(set(concat("many", 1000 + i), i));
        many_want.emplace_back(concat("many", 1000 + i), i);
    }
    cases.push_back({"more new keys than made room for", many_ops, many_want});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        {
            PrefsStore s(folder);
            ASSERT_TRUE(s.persistent());
            for (const Op& op : c.ops) {
                if (op.what == Op::end_frame) s.flush();
                if (op.what == Op::erase) s.delete_key(op.key);
                if (op.what == Op::erase_all) s.delete_all();
                // Without this, an erase would fall through to the setters and store its unused
                // int 0 under the key it has just deleted.
                if (op.what != Op::set) continue;
                if (const int* i = std::get_if<int>(&op.v)) s.set_int(op.key, *i);
                if (const float* f = std::get_if<float>(&op.v)) s.set_float(op.key, *f);
                if (const auto* str = std::get_if<std::string>(&op.v)) s.set_string(op.key, *str);
            }
            // Compared before the flush, while deleted keys may still be kept inside the store:
            // entries() must not show them.
            EXPECT_EQ(s.entries(), c.want) << "before the last flush";
            for (const auto& [key, v] : c.want)
                expect_holds(s, key, v);
            s.flush();
            EXPECT_EQ(s.entries(), c.want) << "after the last flush";
        }
        // The first store was closed by the end of its scope, so these values come from the file.
        PrefsStore s(folder);
        EXPECT_EQ(s.entries(), c.want) << "after a reopen";
        for (const auto& [key, v] : c.want)
            expect_holds(s, key, v);
        // "b" is in none of the wanted lists; where a case sets it, the same case also deletes or
        // wipes it.
        EXPECT_FALSE(s.has_key("b"));
    }
    EXPECT_EQ(prefs_lines(), 0);
}

TEST_F(PrefsStoreTest, FlushWritesOneTransactionAndOnlyWhenSomethingChanged) {
    PrefsStore s(dir_);
    // Neither call has anything to write on a new store, so the count of commits stays at zero.
    s.flush();
    s.save();
    EXPECT_EQ(s.writes(), 0u);

    // Fifty changes in one frame must give a single commit, and the second flush after it none.
    for (int i = 0; i < 50; ++i)
        s.set_int(concat("key", i), i);
    s.flush();
    EXPECT_EQ(s.writes(), 1u);
    s.flush();
    EXPECT_EQ(s.writes(), 1u);

    // Same values again, absent deletes: nothing changed.
    s.set_int("key3", 3);
    s.set_float("f", 0.5f);
    s.set_string("str", "x");
    // "f" and "str" are new, so this is the second commit, although key3 was set to the value it
    // already had.
    s.flush();
    EXPECT_EQ(s.writes(), 2u);
    // Setting equal values and deleting an absent key leave nothing pending, and the count stays
    // at two.
    s.set_float("f", 0.5f);
    s.set_string("str", "x");
    s.delete_key("absent");
    s.flush();
    EXPECT_EQ(s.writes(), 2u);

    // -0.0 and 0.0 compare equal but are different values to keep.
    s.set_float("f", 0.0f);
    s.flush();
    s.set_float("f", -0.0f);
    // 0.0 replacing 0.5 was the third commit and -0.0 is the fourth, so changes must be detected
    // by bits. save() commits pending changes just as flush() does.
    s.save();
    EXPECT_EQ(s.writes(), 4u);

    PrefsStore empty(dir_ / "other");
    // Clearing a store that holds nothing is not a change either.
    empty.delete_all();
    empty.flush();
    EXPECT_EQ(empty.writes(), 0u);
}

TEST_F(PrefsStoreTest, NanIsRefusedWithALogLine) {
    PrefsStore s(dir_);
    s.set_float("f", 1.0f);
    s.flush();
    // A refused NaN leaves the old value of "f" in place and does not create "g"; each attempt
    // logs its own line.
    s.set_float("f", std::numeric_limits<float>::quiet_NaN());
    s.set_float("g", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.get_float("f"), 1.0f);
    EXPECT_FALSE(s.has_key("g"));
    EXPECT_EQ(Log::active().count("NaN"), 2);
    // The refused values left nothing pending, so the only commit is the one made before them.
    s.flush();
    EXPECT_EQ(s.writes(), 1u);
}

}  // namespace
}  // namespace sp::test
