/*
 * Checks the saved-value helpers against the engine's preference storage: what an absent key reads
 * as, what the first run writes, and how additions behave at their limits. Tests seed or inspect
 * the storage through prefs() and call the store functions in between, so returned and stored
 * values are both pinned. The first run hinges on FirstTime: while it is absent or zero the setup
 * is pending, and the setup stores 1 there, which ends that state. The defaults and first-run
 * tests need an empty storage to start from.
 */
#include "store/saved_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/engine_fixture.h"

namespace sp {
namespace {

class SavedStoreTest : public test::EngineTest {};

TEST_F(SavedStoreTest, FreshStoreReadsTableDefaults) {
    struct Case {
        std::string_view key;
        int expected;
    };
    const Case cases[] = {
        {keys::FirstTimeMode0, 1},
        {keys::TdmTutorial, 1},
        {keys::FirstTimeLevelSelection, 1},
        {keys::FirstTime, 0},
        {keys::Coins, 0},
        {keys::Gems, 0},
        {keys::UnlockMode, 0},
        {keys::HighScore, 0},
        {keys::LevelsCompleted, 0},
        {keys::GunTutorial, 0},
        {keys::StartingTutorial, 0},
    };
    for (const Case& c : cases) {
        // The table lookup and the read through the storage are checked apart, so a read that
        // skips the table shows up even when the table is right. FirstTimeMode0, for example, must
        // come back as 1 and not as a plain 0.
        EXPECT_EQ(store::absent_int(c.key), c.expected) << c.key;
        EXPECT_EQ(store::read_int(c.key), c.expected) << c.key;
    }
}

TEST_F(SavedStoreTest, ReadIntReturnsWrittenValueOverTableDefault) {
    prefs().set_int(keys::FirstTimeMode0, 3);
    prefs().set_int(keys::TdmTutorial, 0);
    EXPECT_EQ(store::read_int(keys::FirstTimeMode0), 3);
    EXPECT_EQ(store::read_int(keys::TdmTutorial), 0) << "a written 0 is not absent";
}

TEST_F(SavedStoreTest, FirstRunWritesAreTheListedOnesInOrder) {
    using V = decltype(store::FirstRunWrite::value);
    // Building the values through V keeps the kind of each literal: V(0) is an int entry and
    // V(0.5f) a float one, and the kind decides how the entry is stored.
    const store::FirstRunWrite expected[] = {
        {"Gun0", V(1)},          {"Gun1", V(1)},
        {"Coins", V(500)},       {"FirstTime", V(1)},
        {"MuteSound", V(0.15f)}, {"music", V(0.15f)},
        {"senstivity", V(0.2f)}, {"playername", V(std::string_view("xho99156"))},
        {"avatar", V(0)},        {"playerlevel", V(0.5f)},
        {"levelcomplete", V(0)}, {"textcolor", V(0)},
    };
    // This has to be an ASSERT: the loop indexes FirstRunWrites by the length of expected, so a
    // shorter table would be read past its end.
    ASSERT_EQ(store::FirstRunWrites.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(store::FirstRunWrites[i].key, expected[i].key) << "write " << i;
        EXPECT_EQ(store::FirstRunWrites[i].value, expected[i].value) << expected[i].key;
    }
}

TEST_F(SavedStoreTest, FirstRunStoresEachValueWithItsKind) {
    ASSERT_TRUE(store::first_run_pending());
    store::run_first_time_setup();
    EXPECT_FALSE(store::first_run_pending());

    EXPECT_EQ(prefs().get_int("Gun0"), 1);
    EXPECT_EQ(prefs().get_int("Gun1"), 1);
    EXPECT_EQ(prefs().get_int("Coins"), 500);
    EXPECT_EQ(prefs().get_int("FirstTime"), 1);
    EXPECT_FLOAT_EQ(prefs().get_float("MuteSound", -1.0f), 0.15f);
    EXPECT_FLOAT_EQ(prefs().get_float("music", -1.0f), 0.15f);
    EXPECT_FLOAT_EQ(prefs().get_float("senstivity", -1.0f), 0.2f);
    EXPECT_FLOAT_EQ(prefs().get_float("playerlevel", -1.0f), 0.5f);
    EXPECT_EQ(prefs().get_string("playername"), "xho99156");
    // These three store 0, which could pass for an absent key. has_key and a default of -1 tell
    // the two apart.
    for (const char* zero : {"avatar", "levelcomplete", "textcolor"}) {
        EXPECT_TRUE(prefs().has_key(zero)) << zero;
        EXPECT_EQ(prefs().get_int(zero, -1), 0) << zero;
    }
    // Floats are stored as floats: an int read of them sees another kind.
    EXPECT_EQ(prefs().get_int("MuteSound", -1), -1);
}

TEST_F(SavedStoreTest, FirstRunResetsNothingElse) {
    prefs().set_int(keys::Gems, 40);
    prefs().set_int(keys::gun(2, 3), 1);
    prefs().set_int(keys::unlock_levels(1, GameMode::Campaign), 7);
    // Coins is the one seeded key that the setup also writes, so 9000 must drop to 500 while the
    // other three seeds survive.
    prefs().set_int(keys::Coins, 9000);

    store::run_first_time_setup();

    EXPECT_EQ(prefs().get_int(keys::Gems), 40);
    EXPECT_EQ(prefs().get_int(keys::gun(2, 3)), 1);
    EXPECT_EQ(prefs().get_int(keys::unlock_levels(1, GameMode::Campaign)), 7);
    EXPECT_EQ(prefs().get_int(keys::Coins), 500) << "listed keys are overwritten";
    for (std::string_view untouched : {keys::GrenadeCount, keys::MedKitCount, keys::Mode,
                                       keys::FirstTimeMode0, keys::ProfilePlayerName})
        EXPECT_FALSE(prefs().has_key(untouched)) << untouched;
}

// A "FirstTime" of any kind but zero means the first run is done: running it again would put
// the coins back to 500.
TEST_F(SavedStoreTest, FirstRunIsDecidedByAnyNonZeroFirstTime) {
    struct Case {
        const char* name;
        void (*set)();
        bool pending;
    };
    // The values cover the storage kinds. Text counts by its number, so "0" and the empty text are
    // zero while "yes" is not, and 0.5f must not be cut down to an int 0.
    const Case cases[] = {
        {"absent", [] {}, true},
        {"int 1", [] { prefs().set_int(keys::FirstTime, 1); }, false},
        {"int 0", [] { prefs().set_int(keys::FirstTime, 0); }, true},
        {"string 1", [] { prefs().set_string(keys::FirstTime, "1"); }, false},
        {"string 0", [] { prefs().set_string(keys::FirstTime, "0"); }, true},
        {"empty string", [] { prefs().set_string(keys::FirstTime, ""); }, true},
        {"string yes", [] { prefs().set_string(keys::FirstTime, "yes"); }, false},
        {"float 1", [] { prefs().set_float(keys::FirstTime, 1.0f); }, false},
        {"float 0.5", [] { prefs().set_float(keys::FirstTime, 0.5f); }, false},
        {"float 0", [] { prefs().set_float(keys::FirstTime, 0.0f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the storage keeps the FirstTime of one case from deciding the next, above all
        // for the "absent" case.
        prefs().delete_all();
        c.set();
        EXPECT_EQ(store::first_run_pending(), c.pending);
    }
}

TEST_F(SavedStoreTest, AddIntReadsAddsAndWritesBack) {
    EXPECT_EQ(store::add_int(keys::GrenadeCount, 2), 2) << "absent counts as 0";
    EXPECT_EQ(store::add_int(keys::GrenadeCount, 2), 4);
    EXPECT_EQ(store::add_int(keys::GrenadeCount, -1), 3);
    EXPECT_EQ(prefs().get_int(keys::GrenadeCount), 3);
    EXPECT_EQ(prefs().get_int(keys::MedKitCount, -1), -1) << "other keys untouched";
}

TEST_F(SavedStoreTest, AddIntSaturatesInsteadOfOverflowing) {
    // INT_MAX - 5 plus 100 would pass the limit by 95, which is undefined for a signed int, so the
    // sum has to stop at INT_MAX. The negative case mirrors it at INT_MIN.
    prefs().set_int(keys::Coins, INT_MAX - 5);
    EXPECT_EQ(store::add_int(keys::Coins, 100), INT_MAX);
    prefs().set_int(keys::Coins, INT_MIN + 5);
    EXPECT_EQ(store::add_int(keys::Coins, -100), INT_MIN);
    EXPECT_EQ(prefs().get_int(keys::Coins), INT_MIN);
}

TEST_F(SavedStoreTest, AddFloatAccumulatesAndRefusesNonFiniteDeltas) {
    prefs().set_float(keys::PlayerLevel, 0.5f);
    EXPECT_FLOAT_EQ(store::add_float(keys::PlayerLevel, 0.02f), 0.52f);

    // One NaN or infinity added to the level would stick, since later sums could not bring it back
    // to a finite number. The old 0.52 is returned and kept, and the two refusals leave two log
    // entries.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ(store::add_float(keys::PlayerLevel, nan), 0.52f);
    EXPECT_FLOAT_EQ(store::add_float(keys::PlayerLevel, inf), 0.52f);
    EXPECT_FLOAT_EQ(prefs().get_float(keys::PlayerLevel), 0.52f);
    EXPECT_EQ(engine.log().count("refused non-finite change"), 2);
}

}  // namespace
}  // namespace sp
