// The gun behaviour core: reloads, paced fire, the sprint, the crosshair, grenades, spread,
// the aim toggle and the bookkeeping of deactivation.
#include "weapons_fixture.h"

namespace sp::test {

namespace {

// The weapon number that gun(), until_ready() and selecweapon() take.
constexpr int kRifle = 5;

// SetUp chooses the loadout but does not build. The helpers or the test call build(), so a test
// can still change the guns first.
class GunTest : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        loadout(0, 0, 0, 0);
    }
    // The rifle in hand and idle.
    genericShooter& ready_rifle() {
        build();
        // The rig makes a weapon switch of its own at start-up; asking for readiness before that
        // is over could catch the gun ahead of it.
        wait_for(0.55f);
        until_ready(kRifle);
        return gun(kRifle);
    }
    // The rifle in hand with a wide hip spread, after its first shot.
    genericShooter& build_wide_spread() {
        build([this] {
            // The hip spread is raised far above the start spread, so that the two can be told
            // apart by the offsets of a shot.
            for (const auto& g : built.guns)
                g->spreadNormal = 0.5f;
        });
        wait_for(0.55f);
        until_ready(kRifle);
        // The first shot after the start has a spread of its own. It is spent here, so that the
        // shots a test fires later are ordinary hip shots.
        script->tap("Fire1");
        frames(1);
        return gun(kRifle);
    }
    // Frames until the gun has finished reloading (at most `limit`).
    void until_reloaded(genericShooter& g, int limit = 120) {
        // Waits for both the flag and the clip to end. At the limit it returns without failing, so
        // the caller's own checks must notice an unfinished reload.
        for (int i = 0; i < limit && (g.isreloading || g.clip_playing()); ++i)
            frames(1);
    }
    // Frame numbers (from 0) on which a shot left the clip while Fire1 was held.
    std::vector<int> shots_while_held(genericShooter& g, int frame_count) {
        std::vector<int> shots;
        script->hold("Fire1");
        for (int f = 0; f < frame_count; ++f) {
            // A shot is seen as a drop in the count across one frame; a reload raises the count
            // and is therefore not recorded.
            const int before = g.currentammo;
            frames(1);
            if (g.currentammo < before) shots.push_back(f);
        }
        script->release("Fire1");
        return shots;
    }
};

TEST_F(GunTest, StartSetsTheReserveTo999AndTheClipSizeFromTheClip) {
    genericShooter& g = ready_rifle();
    EXPECT_EQ(g.ammo, 999);
    EXPECT_EQ(g.clipSize, 20);
    EXPECT_EQ(director->ammo_text->text, "20/999");
}

// The reserve pays for a whole clip: 100 - 20 = 80, and the 5 rounds still in the gun are not
// returned to it.
TEST_F(GunTest, ReloadFillsTheClipAndLosesTheRoundsThatWereLeft) {
    genericShooter& g = ready_rifle();
    g.currentammo = 5;
    g.ammo = 100;
    script->tap("Reload");
    frames(1);
    EXPECT_TRUE(g.isreloading);
    // Switching and climbing are locked for the length of the reload and must both be free again
    // after it.
    EXPECT_FALSE(rig().canswitch);
    EXPECT_FALSE(body->canclimb);
    until_reloaded(g);
    EXPECT_EQ(g.currentammo, 20);
    EXPECT_EQ(g.ammo, 80);
    // The rig keeps its own copy of the reserve by weapon, which has to agree with the gun's.
    EXPECT_EQ(rig().reserve_of(rig().current_weapon()), 80);
    EXPECT_TRUE(rig().canswitch);
    EXPECT_TRUE(body->canclimb);
}

TEST_F(GunTest, ReloadOfAFullClipDoesNothing) {
    genericShooter& g = ready_rifle();
    script->hold("Reload");
    frames(5);
    EXPECT_FALSE(g.isreloading);
    EXPECT_EQ(g.ammo, 999);
}

TEST_F(GunTest, LastRoundsThenDryFireThenALateReserveIsLoaded) {
    genericShooter& g = ready_rifle();
    g.currentammo = 0;
    g.ammo = 7;
    frames(1);
    EXPECT_TRUE(g.isreloading) << "an empty clip reloads by itself";
    until_reloaded(g);
    EXPECT_EQ(g.currentammo, 7);
    EXPECT_EQ(g.ammo, 0);

    // Seven shots at six frames apart take frames 0 to 36, so 60 frames empty the clip with time
    // to spare.
    EXPECT_EQ(shots_while_held(g, 60).size(), 7u);
    script->hold("Fire1");
    frames(30);
    EXPECT_FALSE(g.canfire);
    EXPECT_GE(count_played("dry"), 1);
    EXPECT_EQ(g.currentammo, 0);

    script->release("Fire1");
    frames(1);
    // The trigger was let go first; the next test covers a pickup with it held. Of the 30 rounds,
    // 20 go into the clip and 10 stay in reserve.
    g.pickAmmo(30);
    frames(1);
    EXPECT_TRUE(g.isreloading);
    until_reloaded(g);
    EXPECT_EQ(g.currentammo, 20);
    EXPECT_EQ(g.ammo, 10);
}

TEST_F(GunTest, AReserveArrivingWhileTheTriggerIsHeldOnADryGunIsLoaded) {
    genericShooter& g = ready_rifle();
    g.currentammo = 0;
    g.ammo = 0;
    script->hold("Fire1");
    frames(10);
    // The gun has to be in its dry state before the pickup, otherwise the test would not show that
    // the state can be left.
    ASSERT_FALSE(g.canfire);
    g.pickAmmo(30);
    frames(1);
    EXPECT_TRUE(g.isreloading) << "the dry click must not lock the reload out";
    until_reloaded(g);
    EXPECT_EQ(g.currentammo, 20);
    EXPECT_EQ(g.ammo, 10);
    EXPECT_GE(g.currentammo, 0);
}

TEST_F(GunTest, HeldTriggerFiresAtThePaceOfTheFireClip) {
    // fire clip 0.1 s: one shot per 6 frames at speed 1, per 3 frames at speed 2
    build([this] { gun(6).fireAnimSpeed = 2.0f; });
    wait_for(0.55f);  // past the rig's own start-up switch
    for (const auto& [weapon, gap] : {std::pair{kRifle, 6}, std::pair{6, 3}}) {
        SCOPED_TRACE(weapon);
        rig().selecweapon(weapon);
        until_ready(weapon);
        const std::vector<int> shots = shots_while_held(gun(weapon), 40);
        // Three shots give at least two gaps to compare. In 40 frames a gap of 6 allows 7 shots
        // and a gap of 3 allows 14.
        ASSERT_GE(shots.size(), 3u);
        EXPECT_EQ(shots.front(), 0) << "an idle gun fires on the first held frame";
        for (size_t i = 1; i < shots.size(); ++i)
            EXPECT_EQ(shots[i] - shots[i - 1], gap);
    }
}

TEST_F(GunTest, FiringWhileSprintingEndsTheSprintAndShoots) {
    genericShooter& g = ready_rifle();
    body->running = true;
    frames(3);
    EXPECT_FALSE(g.canfire);
    EXPECT_FALSE(aim_shown());
    EXPECT_EQ(g.wantedrotation, glm::vec3(20, 0, 0));
    script->hold("Fire1");
    // One frame both ends the sprint and fires: the clip goes from 20 to 19 without a lost press.
    frames(1);
    EXPECT_FALSE(body->running);
    EXPECT_EQ(g.currentammo, 19);
}

TEST_F(GunTest, CrosshairHidesWhileReloadingBlockedOrAiming) {
    genericShooter& g = ready_rifle();
    frames(1);
    EXPECT_TRUE(aim_shown());
    // A full clip refuses to reload, so some rounds are taken out first.
    g.currentammo = 3;
    script->tap("Reload");
    frames(2);
    EXPECT_FALSE(aim_shown()) << "reloading";
    until_reloaded(g);
    frames(2);
    EXPECT_TRUE(aim_shown());
    g.retract = true;
    frames(1);
    EXPECT_FALSE(aim_shown()) << "firing blocked";
    g.retract = false;
    frames(2);
    EXPECT_TRUE(aim_shown());
    script->tap("Aim");
    frames(1);
    EXPECT_EQ(g.weaponnextfield, g.weaponaimFOV);
    EXPECT_FALSE(aim_shown()) << "the weapon camera aims";
}

TEST_F(GunTest, GrenadeNeedsAGrenadeAndASecondSinceTheLastThrow) {
    genericShooter& g = ready_rifle();
    rig().grenade = 0;
    script->hold("ThrowGrenade");
    wait_for(0.6f);  // past 1 s since the level loaded
    EXPECT_FALSE(built.grenade_thrower->active_self());
    EXPECT_FALSE(g.retract);

    // The button is still held from above, so the next frame throws as soon as there is a grenade.
    rig().grenade = 2;
    frames(1);
    const float thrown_at = rig().lastGrenade;
    EXPECT_GT(thrown_at, 1.0f);
    EXPECT_TRUE(g.retract);
    EXPECT_TRUE(built.grenade_thrower->active_self());
    EXPECT_EQ(rig().grenade, 1);

    // The throw clip (0.9 s) ends before the second allowed throw.
    wait_for(0.93f);
    // After 0.93 s the 0.9 s throw clip is over and the gun is free, but the one-second pause
    // still holds the second grenade back. The next 0.1 s passes that mark.
    EXPECT_FALSE(g.retract);
    EXPECT_EQ(rig().grenade, 1);
    wait_for(0.1f);
    EXPECT_EQ(rig().grenade, 0);
    EXPECT_GE(rig().lastGrenade, thrown_at + 1.0f);
}

TEST_F(GunTest, FirstShotUsesTheStartSpreadAndLaterHipShotsTheNormalSpread) {
    genericShooter& g = build_wide_spread();
    const float first = std::max(std::abs(g.firer->last_shot().front().offsets.x),
                                 std::abs(g.firer->last_shot().front().offsets.y));
    EXPECT_LE(first, 0.02f);
    EXPECT_FLOAT_EQ(g.inaccuracy, g.spreadNormal);
    float widest = 0.0f;
    // Several shots are sampled because one shot with a wide spread can still land close to the
    // centre.
    for (int shot = 0; shot < 8; ++shot) {
        script->hold("Fire1");
        // The fire clip starting marks the shot, so last_shot() is read when it holds the new
        // rays; waiting for the clip to end keeps the shots apart.
        while (!g.clip_playing())
            frames(1);
        for (const shooter::ShotRay& ray : g.firer->last_shot())
            widest = std::max({widest, std::abs(ray.offsets.x), std::abs(ray.offsets.y)});
        script->release("Fire1");
        while (g.clip_playing())
            frames(1);
    }
    EXPECT_GT(widest, 0.02f);
    EXPECT_LE(widest, 0.5f);
}

// The zoom changes on the press, while selected flips once the press is over. It is true at the
// hip and false when zoomed, which decides what the next press does.
TEST_F(GunTest, AimTogglePressesZoomInThenOutAndTheNextPressOnlyArms) {
    genericShooter& g = ready_rifle();
    script->tap("Aim");
    frames(1);
    EXPECT_EQ(g.weaponnextfield, g.weaponaimFOV);
    EXPECT_FLOAT_EQ(g.inaccuracy, g.spreadAim);
    EXPECT_EQ(g.a, 1);
    EXPECT_TRUE(g.selected) << "flips only once the press is over";
    frames(1);
    EXPECT_FALSE(g.selected);

    script->tap("Aim");
    frames(2);
    EXPECT_EQ(g.weaponnextfield, g.weaponnormalFOV);
    EXPECT_EQ(g.b, 1);
    EXPECT_TRUE(g.selected);

    // After a zoom-out the first frame of a press does not zoom in; the second one does.
    script->set_axis("Aim", 1.0f);
    // The axis is held instead of tapped, so that one press spans both frames.
    frames(1);
    EXPECT_EQ(g.weaponnextfield, g.weaponnormalFOV);
    frames(1);
    EXPECT_EQ(g.weaponnextfield, g.weaponaimFOV);
    script->set_axis("Aim", 0.0f);
}

TEST_F(GunTest, DeactivationDuringAReloadFreesSwitchingAndClimbing) {
    genericShooter& g = ready_rifle();
    g.currentammo = 2;
    script->tap("Reload");
    frames(2);
    ASSERT_FALSE(rig().canswitch);
    // Changing to the pistol deactivates the rifle. No frame runs before the checks, so the locks
    // must be released by the deactivation itself.
    rig().pistol();
    EXPECT_TRUE(rig().canswitch);
    EXPECT_TRUE(body->canclimb);
    EXPECT_EQ(g.currentammo, 2) << "the interrupted reload loads nothing";
}

TEST_F(GunTest, DeactivationWhileZoomedZoomsOut) {
    genericShooter& g = ready_rifle();
    script->tap("Aim");
    frames(2);
    ASSERT_FALSE(g.selected);
    rig().pistol();
    // As with the reload, this is checked before another frame, so the gun's frame step cannot be
    // what zooms it out.
    EXPECT_TRUE(g.selected);
    EXPECT_EQ(g.weaponnextfield, g.weaponnormalFOV);
    EXPECT_FLOAT_EQ(g.inaccuracy, g.spreadNormal);
}

TEST_F(GunTest, AutoFireRequestFiresWithoutTheButton) {
    genericShooter& g = ready_rifle();
    ASSERT_TRUE(built.auto_fire);
    built.auto_fire->set_enabled(false);  // keep its centre ray from clearing the request
    built.auto_fire->fire = true;
    // Both flags are raised to request the shot; dropping fire alone is enough to hide the red
    // crosshair again.
    built.auto_fire->autofireshoot = true;
    frames(1);
    EXPECT_EQ(g.currentammo, 19);
    EXPECT_TRUE(built.red_crosshair->active_self());
    built.auto_fire->fire = false;
    frames(1);
    EXPECT_FALSE(built.red_crosshair->active_self());
}

}  // namespace

}  // namespace sp::test
