// The two ammo counters of a real match, the director's and the rig's, must show the held
// gun's clip and reserve through the start, shots, a reload and a gun switch.
#include <gtest/gtest.h>

#include <string>

#include "scenes/player_view_fixture.h"

namespace sp::test {
namespace {

constexpr int kRifle = 5;  // the loadout's first rifle

class AmmoCounters : public PlayerViewTest {
  protected:
    void expect_counters_show(const genericShooter& g, const char* when) {
        SCOPED_TRACE(when);
        const std::string clip = std::to_string(g.currentammo);
        const std::string reserve = std::to_string(g.ammo);
        ASSERT_TRUE(director().ammo_text && rig().ammotext);
        EXPECT_EQ(director().ammo_text->text, clip + "/" + reserve);
        EXPECT_EQ(rig().ammotext->text, clip + " / " + reserve);
    }
    // Both counters show a change on the frame it happens.
    void settle() { frames(1); }
};

TEST_F(AmmoCounters, BothCountersFollowTheHeldGunThroughShotsReloadAndSwitch) {
    start_level();
    genericShooter& rifle = gun(kRifle);
    ASSERT_EQ(active_guns(), std::vector<int>{kRifle});
    settle();
    EXPECT_EQ(rifle.ammo, 999);
    expect_counters_show(rifle, "match start");

    until_idle(rifle);
    script->tap("Fire1");
    settle();
    ASSERT_LT(rifle.currentammo, rifle.clipSize);
    expect_counters_show(rifle, "after a shot");

    // Empty the clip: the last shot starts the reload, and nothing is fired after it.
    script->hold("Fire1");
    for (int f = 0; f < 2400 && !rifle.isreloading; ++f)
        frames(1);
    script->release("Fire1");
    ASSERT_TRUE(rifle.isreloading);
    until_idle(rifle);
    settle();
    EXPECT_EQ(rifle.currentammo, rifle.clipSize);
    EXPECT_LT(rifle.ammo, 999);
    expect_counters_show(rifle, "after the reload finished");

    rig().pistol();
    const int pistol_index = rig().activegunindex;
    ASSERT_NE(pistol_index, kRifle);
    genericShooter& pistol = gun(pistol_index);
    settle();
    expect_counters_show(pistol, "after switching to the pistol");

    rig().assualt();
    settle();
    expect_counters_show(rifle, "after switching back");
}

// One shot of each kind of gun: the rig's counter shows it on the frame of the shot. The
// director's text of the guns that write it before they fire keeps the count from before the
// shot until their next trigger frame.
TEST_F(AmmoCounters, EachKindOfGunsShotShowsOnTheRigsCounterOnItsFrame) {
    struct Case {
        const char* kind;
        int weapon;
        bool director_before_shot;
    };
    const Case cases[] = {
        {"pistol", 0, false},  {"dual pistols", 4, true},      {"rifle", 5, false},
        {"shotgun", 7, true},  {"two barrels", 9, true},       {"machine gun", 10, true},
        {"sniper", 15, false}, {"rocket launcher", 17, false},
    };
    start_level();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        rig().selecweapon(c.weapon);
        genericShooter& g = gun(c.weapon);
        frames(1);
        until_idle(g);
        ASSERT_TRUE(g.canfire && !g.isreloading);
        const int before = g.currentammo;
        script->tap("Fire1");
        frames(1);
        ASSERT_EQ(g.currentammo, before - 1) << "one shot on this frame";
        EXPECT_EQ(rig().ammotext->text,
                  std::to_string(g.currentammo) + " / " + std::to_string(g.ammo));
        const int shown = c.director_before_shot ? before : g.currentammo;
        EXPECT_EQ(director().ammo_text->text, std::to_string(shown) + "/" + std::to_string(g.ammo));
    }
}

}  // namespace
}  // namespace sp::test
