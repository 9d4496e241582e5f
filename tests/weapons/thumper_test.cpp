// The two-barrel gun: its scene parts, the alternating barrels, the round-by-round reloads
// with their shells, the ammunition text, the crosshair, recoil and dry fire.
#include "weapons/Thumper.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "kit/shooter/camera_recoil.h"
#include "scenes/guns/gun_builder.h"
#include "scenes/guns/thumper_parts.h"
#include "weapons/smoke_emitter.h"
#include "weapons_fixture.h"

namespace sp::test {

namespace {

// Adds the two-round clip and the behaviour name to the shared family fixture. Tests change the
// catalogue before build_family when the parts should see it, and change the gun's own fields
// after ready_family.
class ThumperTest : public FamilyGunTest<Thumper> {
  protected:
    // A reference to the fixture's held and not a copy, so it shows the gun as soon as the build
    // has assigned it.
    Ref<Thumper>& thumper = held;

    void SetUp() override {
        WeaponsTest::SetUp();
        loadout(0, 0, 0, 0);
        catalogue.guns[kGun].clip = 2;
        catalogue.guns[kGun].behaviour = "thumper";
    }
    // A running total since the emitter was made, so a barrel that did not fire keeps its earlier
    // count.
    int smoke_of(const Ref<GameObject>& emitter) {
        return emitter->get_component<SmokeEmitter>()->emitted();
    }
};

TEST_F(ThumperTest, PartsGiveEachBarrelAFlashAndSmokeAndAShorterOneRoundReload) {
    build_family();
    Thumper& t = *thumper;
    // Asserted before anything else because the lines below dereference all four.
    for (const Ref<GameObject>* part :
         {&t.muzzleLeft, &t.muzzleRight, &t.muzzlesmokeleft, &t.muzzlesmokeright})
        ASSERT_TRUE(*part);
    EXPECT_NE(t.muzzleLeft, t.muzzleRight);
    EXPECT_FALSE(t.muzzleLeft->active_self());
    EXPECT_FALSE(t.muzzleRight->active_self());
    EXPECT_TRUE(t.muzzlesmokeleft->get_component<SmokeEmitter>());
    EXPECT_TRUE(t.muzzlesmokeright->get_component<SmokeEmitter>());
    const glm::vec3 left = t.muzzleLeft->transform().local_position();
    const glm::vec3 right = t.muzzleRight->transform().local_position();
    EXPECT_LT(left.x, right.x);
    EXPECT_FLOAT_EQ(left.z, right.z);
    const auto* clips = weapon(kGun).get_component<Animation>();
    ASSERT_TRUE(clips->has_clip(t.reload2Anim));
    EXPECT_GT(clips->clip_length(t.reload2Anim), 0.0f);
    EXPECT_LT(clips->clip_length(t.reload2Anim), clips->clip_length(t.reloadAnim));
    EXPECT_FALSE(t.reload2Sound.name().empty());
    EXPECT_NE(t.reload2Sound, t.reloadSound);
    EXPECT_FALSE(t.clipShell->active_self()) << "no magazine model";
    EXPECT_EQ(t.clipSize, 2);
    EXPECT_EQ(t.currentammo, 2);
    EXPECT_TRUE(t.useshellejection);
    // In the one-round reload the round goes in halfway through the clip, so the delay has to stay
    // below half its length for the spent shell to come out first.
    EXPECT_LT(t.shellejectdelay, 0.5f * clips->clip_length(t.reload2Anim))
        << "shells come out before the round goes in";
}

TEST_F(ThumperTest, PartsForceTwoRoundsAndLogAnotherClipSize) {
    // Overrides the 2 from SetUp and has to come before the build, when the parts read the size.
    catalogue.guns[kGun].clip = 6;
    build_family();
    EXPECT_EQ(thumper->clipSize, 2);
    EXPECT_TRUE(logged("two barrels hold 2"));
}

TEST_F(ThumperTest, StartRaisesTheReserveAndTheReadySequenceLeavesNoMagazineShown) {
    Thumper& t = ready_family();
    EXPECT_EQ(t.ammo, 999);
    EXPECT_EQ(t.clipSize, 2);
    EXPECT_FALSE(t.clipShell->active_self());
    EXPECT_TRUE(t.canaim);
    EXPECT_TRUE(t.canfire);
}

// The barrel follows from the rounds left before the shot: with 2 it is the left one, with 1 the
// right. Each shot has to move the firer's muzzle, the flash and the smoke to the same side.
TEST_F(ThumperTest, AFullGunFiresLeftThenRightAndFlashesThatBarrel) {
    Thumper& t = ready_family();
    ASSERT_TRUE(t.firer);
    shoot(t);
    EXPECT_EQ(t.currentammo, 1);
    EXPECT_EQ(t.firer->muzzle, t.muzzleLeft);
    EXPECT_TRUE(t.muzzleLeft->active_self());
    EXPECT_FALSE(t.muzzleRight->active_self());
    EXPECT_EQ(smoke_of(t.muzzlesmokeleft), 1);
    EXPECT_EQ(smoke_of(t.muzzlesmokeright), 0);
    // A shot narrows this camera by one degree from its resting 65. By the check 0.06 s later both
    // the flash and this change must be undone.
    EXPECT_FLOAT_EQ(t.rayfirer->get_component<Camera>()->field_of_view(), 64.0f);
    wait_for(0.06f);
    EXPECT_FALSE(t.muzzleLeft->active_self());
    EXPECT_FLOAT_EQ(t.rayfirer->get_component<Camera>()->field_of_view(), 65.0f);

    shoot(t);
    EXPECT_EQ(t.currentammo, 0);
    EXPECT_EQ(t.firer->muzzle, t.muzzleRight);
    EXPECT_TRUE(t.muzzleRight->active_self());
    EXPECT_FALSE(t.muzzleLeft->active_self());
    // Still 1 after two shots: the second one adds smoke at the right barrel alone.
    EXPECT_EQ(smoke_of(t.muzzlesmokeleft), 1);
    EXPECT_EQ(smoke_of(t.muzzlesmokeright), 1);
    EXPECT_EQ(count_played("shot"), 2);
}

TEST_F(ThumperTest, AnEmptiedGunTakesTheFullReloadOneRoundPerStep) {
    Thumper& t = ready_family();
    shoot(t);
    shoot(t);
    ASSERT_EQ(t.currentammo, 0);
    const int shells_before = count_shown("Shell(Clone)");
    // The fire clip (0.1 s) ends, then the empty-clip step starts the 0.6 s reload.
    for (int i = 0; i < 30 && !t.isreloading; ++i)
        frames(1);
    ASSERT_TRUE(t.isreloading);
    EXPECT_EQ(count_played("reload"), 1);
    EXPECT_EQ(count_played("reload_round"), 0);
    EXPECT_FALSE(rig().canswitch);
    EXPECT_FALSE(body->canclimb);
    EXPECT_FALSE(t.canaim);
    // Recording each change, and not just the final count, shows that the rounds go in one at a
    // time: a gun that jumped from 0 to 2 would leave one entry instead of two.
    std::vector<std::pair<int, int>> loads;  // (frame, clip after) for every change
    int last = t.currentammo;
    for (int f = 1; f <= 45; ++f) {
        frames(1);
        if (t.currentammo != last) loads.emplace_back(f, t.currentammo);
        last = t.currentammo;
    }
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].second, 1);
    EXPECT_EQ(loads[1].second, 2);
    // Half of the 0.6 s reload is 0.3 s and seven tenths is 0.42 s. The tolerance of two and a
    // half frames allows for steps that fall between frames.
    EXPECT_NEAR(loads[0].first * kDt, 0.3f, 2.5f * kDt);   // half the reload
    EXPECT_NEAR(loads[1].first * kDt, 0.42f, 2.5f * kDt);  // seven tenths
    EXPECT_EQ(t.ammo, 997);
    // The rig keeps its own figure for the reserve, which has to follow the gun's: 999 less the 2
    // loaded is 997.
    EXPECT_EQ(rig().reserve_of(rig().current_weapon()), 997);
    EXPECT_FALSE(t.isreloading);
    EXPECT_TRUE(rig().canswitch);
    EXPECT_TRUE(body->canclimb);
    EXPECT_EQ(count_shown("Shell(Clone)") - shells_before, 2) << "one shell per spent round";
}

TEST_F(ThumperTest, ReloadWithOneRoundLeftLoadsOneOverTheShorterClip) {
    Thumper& t = ready_family();
    shoot(t);
    until_idle(t);
    ASSERT_EQ(t.currentammo, 1);
    const int shells_before = count_shown("Shell(Clone)");
    script->tap("Reload");
    frames(1);
    ASSERT_TRUE(t.isreloading);
    EXPECT_EQ(count_played("reload_round"), 1);
    EXPECT_EQ(count_played("reload"), 0);
    const float length = weapon(kGun).get_component<Animation>()->clip_length(t.reload2Anim);
    // -1 stands for not seen yet. If a moment never comes within the 40 frames, its time stays
    // negative and the comparison below fails.
    int loaded_at = -1;
    int done_at = -1;
    for (int f = 1; f <= 40 && done_at < 0; ++f) {
        frames(1);
        if (loaded_at < 0 && t.currentammo == 2) loaded_at = f;
        if (!t.isreloading) done_at = f;
    }
    EXPECT_NEAR(loaded_at * kDt, 0.5f * length, 2.5f * kDt);
    EXPECT_NEAR(done_at * kDt, length, 2.5f * kDt);
    EXPECT_EQ(t.currentammo, 2);
    EXPECT_EQ(t.ammo, 998);
    EXPECT_EQ(count_shown("Shell(Clone)") - shells_before, 1);
}

TEST_F(ThumperTest, ReloadOfAFullGunDoesNothing) {
    Thumper& t = ready_family();
    script->hold("Reload");
    frames(5);
    EXPECT_FALSE(t.isreloading);
    EXPECT_EQ(t.ammo, 999);
}

// The empty gun takes the full reload, whose second step finds the reserve already used up. It
// must load nothing then, leaving 1 in the clip and 0 in reserve, not a negative reserve.
TEST_F(ThumperTest, AFullReloadWithOneRoundInReserveLoadsItAndStopsAtZero) {
    Thumper& t = ready_family();
    t.ammo = 1;
    shoot(t);
    shoot(t);
    wait_for(0.15f);  // the fire clip ends and the reload starts
    ASSERT_TRUE(t.isreloading);
    until_idle(t);
    EXPECT_EQ(t.currentammo, 1);
    EXPECT_EQ(t.ammo, 0);
    EXPECT_EQ(rig().reserve_of(rig().current_weapon()), 0);
}

TEST_F(ThumperTest, TheAmmoTextShowsTheCountFromBeforeTheShot) {
    Thumper& t = ready_family();
    shoot(t);
    EXPECT_EQ(t.currentammo, 1);
    // The text is written during the trigger frame before the round is taken off, so it lags the
    // clip by one. It is refreshed on trigger frames, which is why the idle frames below leave it
    // alone.
    EXPECT_EQ(director->ammo_text->text, "2/999");
    frames(2);  // no trigger: unchanged
    EXPECT_EQ(director->ammo_text->text, "2/999");
    script->tap("Fire1");  // the fire clip still plays: no shot, but the text catches up
    frames(1);
    EXPECT_EQ(t.currentammo, 1);
    EXPECT_EQ(director->ammo_text->text, "1/999");
}

TEST_F(ThumperTest, ShotsKickTheGunBackAndTheCameraByARecoilTheSwitchLeavesAlone) {
    Thumper& t = ready_family();
    // A value set by the test, so that a switch that overwrites the recoil during either shot
    // would show up in the last check.
    t.recoil = 2.0f;
    auto* recoil = camera->get_component<shooter::CameraRecoil>();
    const float before = recoil->total();
    shoot(t);
    const float after_first = recoil->total();
    EXPECT_GT(after_first, before);
    shoot(t);
    EXPECT_GT(recoil->total(), after_first) << "the core switch would have zeroed the recoil";
    EXPECT_FLOAT_EQ(t.recoil, 2.0f);
}

TEST_F(ThumperTest, TheHipSwitchStepsTheGunBackTowardItsHipPose) {
    Thumper& t = ready_family();
    // Placed 0.3 away from the hip pose and given a step of 0.05, so one call has to leave a
    // distance of 0.25. No frame runs in between that could move the gun further.
    t.transform().set_local_position(t.normalposition + glm::vec3(0.0f, 0.3f, 0.0f));
    t.step = 0.05f;
    t.doswitch();
    EXPECT_NEAR(glm::distance(t.transform().local_position(), t.normalposition), 0.25f, 1e-4f);
    EXPECT_EQ(t.weaponnextfield, t.weaponnormalFOV);
    EXPECT_FLOAT_EQ(t.inaccuracy, t.spreadNormal);
}

TEST_F(ThumperTest, TriggerOnlyVibratesTheCrosshairAndLeavesTheRedOneAlone) {
    Thumper& t = ready_family();
    auto* animator = built.aim->get_component<Animator>();
    ASSERT_TRUE(animator);
    built.auto_fire->set_enabled(false);  // keep its centre ray from clearing the request
    built.auto_fire->fire = true;
    built.auto_fire->autofireshoot = true;
    for (int f = 0; f < 4; ++f) {  // one shot: the fire clip outlasts these frames
        frames(1);
        EXPECT_FALSE(animator->get_bool("detect"));
        EXPECT_FALSE(animator->is_in_state("Detect"));
        EXPECT_FALSE(built.red_crosshair->active_self());
    }
    EXPECT_LT(t.currentammo, 2) << "the aim assist's request fires";
    EXPECT_TRUE(animator->is_in_state("Vibrate"));
    // Withdrawing the request has to let the crosshair return to its resting state; two frames are
    // given for the change.
    built.auto_fire->fire = false;
    frames(2);
    EXPECT_TRUE(animator->is_in_state("CrossHair"));
}

TEST_F(ThumperTest, ADryGunClicksOnceAndStaysReloadableWhileTheClickPlays) {
    Thumper& t = ready_family();
    t.currentammo = 0;
    t.ammo = 0;
    script->hold("Fire1");
    // Runs the click's first frame, which refuses reloads; the next frame allows them again
    // because the click is still playing. The two frames are stepped separately to see both
    // states.
    frames(1);
    EXPECT_EQ(count_played("dry"), 1);
    EXPECT_FALSE(t.canfire);
    EXPECT_FALSE(t.canreload);
    frames(1);  // the click still plays: reloadable though the trigger is held
    EXPECT_TRUE(t.canreload);
    EXPECT_EQ(count_played("dry"), 1);
    t.pickAmmo(4);
    frames(1);
    EXPECT_TRUE(t.isreloading) << "a reserve arriving under a held trigger is loaded";
    script->release("Fire1");
    until_idle(t);
    EXPECT_EQ(t.currentammo, 2);
    // Of the 4 rounds picked up, 2 go into the barrels and 2 stay in reserve. The trigger was
    // released before the reload ended, so none of them is fired.
    EXPECT_EQ(t.ammo, 2);
}

// A reserve that arrives in the very frame the dry click starts (flag just cleared) loads.
TEST_F(ThumperTest, AReserveArrivingAsTheDryClickStartsIsLoaded) {
    Thumper& t = ready_family();
    t.currentammo = 0;
    t.ammo = 0;
    script->hold("Fire1");
    frames(1);
    ASSERT_FALSE(t.canreload) << "the click just started";
    // Differs from the test above by one frame: there the flag had already come back, here it is
    // still false when the rounds arrive, and the reload must start all the same.
    t.pickAmmo(4);
    frames(1);
    EXPECT_TRUE(t.isreloading);
    EXPECT_EQ(t.currentammo, 0) << "no shot from an empty clip";
    script->release("Fire1");
    until_idle(t);
    EXPECT_EQ(t.currentammo, 2);
    EXPECT_EQ(t.ammo, 2);
}

// The click belongs to the trigger. Without it an empty gun cannot fire, but it makes no sound and
// is reloadable after a single frame.
TEST_F(ThumperTest, ADryGunWithTheTriggerReleasedIsReloadable) {
    Thumper& t = ready_family();
    t.currentammo = 0;
    t.ammo = 0;
    frames(1);
    EXPECT_FALSE(t.canfire);
    EXPECT_TRUE(t.canreload);
    EXPECT_EQ(count_played("dry"), 0);
}

}  // namespace

}  // namespace sp::test
