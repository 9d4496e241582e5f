/*
 * Pins the exact text of the keys under which preferences are stored, since a value can be found
 * again only by the same string. The first tests compare composed and fixed keys with literals.
 * The fixture tests write under one key and read under another, showing which families stay apart
 * and which overlap.
 */
#include "store/keys.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_fixture.h"

namespace sp {
namespace {

// Owns its key as a string, because composed keys are temporaries that would be gone by the time
// the loop reads them.
struct KeyCase {
    const char* what;
    std::string key;
    const char* expected;
};

TEST(StoreKeys, ComposedKeysConcatenateWithNothingBetween) {
    // Numbers follow the prefix directly: gun(2, 3) is "Gun" + "2" + "3". Nothing marks where one
    // number ends, so quick_gun(12) reads the same as gun(1, 2).
    const KeyCase cases[] = {
        {"shop gun", keys::gun(2, 3), "Gun23"},
        {"shop gun, first of category 0", keys::gun(0, 0), "Gun00"},
        {"quick gun", keys::quick_gun(7), "Gun7"},
        {"quick gun, two digits", keys::quick_gun(12), "Gun12"},
        {"lower-case equipped mark", keys::gun_lower(4, 1), "gun41"},
        {"accuracy rating", keys::gun_acc(1, 2), "GunAcc12"},
        {"damage rating", keys::gun_dmg(3, 0), "GunDmg30"},
        {"third rating", keys::gun_thrd(0, 4), "GunThrd04"},
        {"coin purchase mark", keys::gun_try_once(3), "Gun_TryOnce33"},
        {"campaign unlocks", keys::unlock_levels(1, GameMode::Campaign), "UnlockLevels1Campaign"},
        {"minigun unlocks", keys::unlock_levels(2, GameMode::MinigunFuryMode),
         "UnlockLevels2MinigunFuryMode"},
        {"team deathmatch name", keys::unlock_levels(5, GameMode::TDM), "UnlockLevels5TDM"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.key, c.expected) << c.what;
}

TEST(StoreKeys, IrregularSpellingsAreKeptAsStored) {
    // Correcting a spelling would name a different entry, and the value saved under the old one
    // would read as unset. Case counts too: "playername" and "PlayerName" are separate keys.
    const KeyCase cases[] = {
        {"sensitivity", std::string(keys::Sensitivity), "senstivity"},
        {"level selection flag", std::string(keys::FirstTimeLevelSelection),
         "firsttimelevelselevtion"},
        {"first match flag", std::string(keys::FirstTimeMode0), "Firsttimemode0"},
        {"quick loadout grenade", std::string(keys::Loadout1Grenade), "loadout1_grnade"},
        {"deathmatch losses", std::string(keys::TdmLoose), "TDMLoose"},
        {"gems are lower case", std::string(keys::Gems), "gems"},
        {"master volume", std::string(keys::MuteSound), "MuteSound"},
        {"header name", std::string(keys::MenuPlayerName), "playername"},
        {"profile name", std::string(keys::ProfilePlayerName), "PlayerName"},
        {"saved map", std::string(keys::CurrentMap), "currentmap"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.key, c.expected) << c.what;
}

TEST(StoreKeys, LoadoutKeysFollowCategoryOrder) {
    const char* expected[] = {"firstitem", "seconditem", "thirditem", "fourthitem", "fifthitem"};
    // Stops here on a different size, because a longer list would index past the end of
    // `expected`.
    ASSERT_EQ(keys::LoadoutItems.size(), 5u);
    for (std::size_t i = 0; i < keys::LoadoutItems.size(); ++i)
        EXPECT_EQ(keys::LoadoutItems[i], expected[i]) << "category " << i;
}

TEST(StoreKeys, FirstRunQuickGunConstantsMatchTheFamily) {
    // The constants and the function are separate sources of the same keys, so changing one alone
    // fails here.
    EXPECT_EQ(keys::QuickGun0, keys::quick_gun(0));
    EXPECT_EQ(keys::QuickGun1, keys::quick_gun(1));
}

class StoreKeysInStore : public test::EngineTest {};

TEST_F(StoreKeysInStore, UnlockKeysOfModesAndMapsAreIndependent) {
    prefs().set_int(keys::unlock_levels(2, GameMode::MinigunFuryMode), 5);
    // An unset key reads as 0, so the 5 has reached neither the same map in another mode nor
    // another map in the same mode.
    EXPECT_EQ(prefs().get_int(keys::unlock_levels(2, GameMode::Campaign)), 0);
    EXPECT_EQ(prefs().get_int(keys::unlock_levels(1, GameMode::MinigunFuryMode)), 0);

    prefs().set_int(keys::unlock_levels(2, GameMode::Campaign), 3);
    EXPECT_EQ(prefs().get_int(keys::unlock_levels(2, GameMode::MinigunFuryMode)), 5);
    EXPECT_EQ(prefs().get_int("UnlockLevels2Campaign"), 3);
}

TEST_F(StoreKeysInStore, UnknownModeNeverAliasesARealModesKey) {
    // An unknown mode adds no name, so the key stops after the map number and cannot equal one
    // that ends in a mode name.
    EXPECT_EQ(keys::unlock_levels(1, static_cast<GameMode>(7)), "UnlockLevels1");
    EXPECT_TRUE(logged("unknown mode 7"));
}

TEST_F(StoreKeysInStore, ShopAndQuickGunFamiliesShareGun10) {
    // "Gun" + "10" and "Gun" + "1" + "0" are the same text, so both families use one entry and a
    // write through either changes the other.
    prefs().set_int(keys::quick_gun(10), 1);
    EXPECT_EQ(prefs().get_int(keys::gun(1, 0)), 1) << "quick gun 10 owns shop category 1 gun 0";

    prefs().set_int(keys::gun(1, 1), 1);
    EXPECT_EQ(prefs().get_int(keys::quick_gun(11)), 1) << "and the reverse";
    EXPECT_EQ(prefs().get_int(keys::gun_lower(1, 1)), 0) << "the lower-case family is separate";
}

}  // namespace
}  // namespace sp
