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
    // The gun writes its clip into the rig before it fires and after the rig's counter step,
    // so the rig's text shows a shot two frames later.
    void settle() { frames(3); }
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

}  // namespace
}  // namespace sp::test
