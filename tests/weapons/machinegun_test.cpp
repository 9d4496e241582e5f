// The automatic rifle: its scene parts, the belt, the short and long reloads, the kick of the
// camera and of the gun, the aim that leaves "inscope" alone, the crosshair and dry fire.
#include "weapons/machinegun.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "scenes/guns/machinegun_parts.h"
#include "weapons_fixture.h"

namespace sp::test {

namespace {

constexpr int kRifle = 5;  // the rifle of the loadout carries the machine gun

// Puts the machine gun on the rifle's slot and builds the rig on demand, so that a test can adjust
// the gun before it awakes.
class MachinegunTest : public WeaponsTest {
  protected:
    Ref<machinegun> mg;
    Ref<GameObject> magazine;  // the core's magazine model, which the parts remove

    void SetUp() override {
        WeaponsTest::SetUp();
        loadout(0, 0, 0, 0);
        // The catalogue has to be changed before build() creates the guns from it.
        catalogue.guns[kRifle].behaviour = "machinegun";
    }

    // The rig with the machine gun on its rifle; `more` runs before any awake.
    void build_mg(const std::function<void(machinegun&)>& more = {}) {
        build([this, more] {
            machinegun& m = family_gun<machinegun>(kRifle);
            // Removed at the end of the frame; until then it is still found by name.
            if (Transform* found = weapon(kRifle).transform().find("clipShell"))
                magazine = found->game_object();
            // mg is empty until build() has run this callback, so tests read it after build_mg()
            // or ready_mg().
            mg = m;
            body->weaponanimator = body->weaponroot->get_component<Animator>();
            if (more) more(m);
        });
    }
    // The machine gun in hand and idle.
    machinegun& ready_mg(const std::function<void(machinegun&)>& more = {}) {
        build_mg(more);
        wait_for(0.55f);  // past the rig's own start-up switch
        until_ready(kRifle);
        return *mg;
    }
    // Ends when neither a reload nor a clip is running. It gives up silently after the limit, two
    // seconds by default, and leaves the failure to the caller's checks.
    void until_idle(machinegun& m, int limit = 120) {
        for (int i = 0; i < limit && (m.isreloading || m.clip_playing()); ++i)
            frames(1);
    }
    // One shot from idle, then idle again.
    void one_shot(machinegun& m) {
        until_idle(m);
        script->tap("Fire1");
        frames(1);
        until_idle(m);
        frames(1);
    }
    // Belt rounds shown, by number.
    std::vector<int> shown_rounds(const machinegun& m) {
        std::vector<int> out;
        // Belt numbers start at 1. A number without an object is skipped in the same way as a
        // hidden round.
        for (int i = 1; i <= machinegun::kBeltRounds; ++i)
            if (m.belt(i) && m.belt(i)->active_self()) out.push_back(i);
        return out;
    }
    // The total adds up over all shots, so the kick of one shot is the difference between two
    // readings.
    float kicked() { return camera->get_component<shooter::CameraRecoil>()->total(); }
    float inscope() { return body->weaponanimator->get_float("inscope"); }
};

// The expected belt when the first n rounds show: 3 gives 1, 2, 3.
std::vector<int> first_rounds(int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(i);
    return out;
}

TEST_F(MachinegunTest, PartsAddTheBeltAndTheShortReloadAndRemoveTheMagazine) {
    build_mg();
    machinegun& m = *mg;
    EXPECT_EQ(shown_rounds(m), first_rounds(8));
    EXPECT_EQ(m.belt(1)->name(), "bullet1");
    // Numbers outside 1 to 8 give an empty result, not a neighbouring round.
    EXPECT_FALSE(m.belt(0));
    EXPECT_FALSE(m.belt(9));
    EXPECT_NEAR(m.get_component<Animation>()->clip_length("reload2"), 0.42f, 1e-5f);
    EXPECT_EQ(m.reload2Sound.name(), "reload_short");
    EXPECT_FALSE(m.clipShell);
    EXPECT_FALSE(magazine) << "the belt replaces the magazine model";
    EXPECT_FLOAT_EQ(m.recoil, 5.0f);
}

TEST_F(MachinegunTest, BeltRunsDownWithTheClip) {
    machinegun& m = ready_mg();
    // Rounds left after each shot -> belt rounds still shown.
    for (int left = 19; left >= 1; --left) {
        one_shot(m);
        ASSERT_EQ(m.currentammo, left);
        SCOPED_TRACE(left);
        // The belt stays full down to 7 rounds and then shows one more than the clip holds: 6 left
        // shows 7, 1 left shows 2.
        EXPECT_EQ(shown_rounds(m), first_rounds(left >= 7 ? 8 : left + 1));
        if (left >= 8) {
            EXPECT_FALSE(m.next_bullet());
        }
        if (left <= 6) {
            // The next round to vanish is the last one shown: with 6 left it is number 7.
            EXPECT_EQ(m.next_bullet(), m.belt(left + 1));
        }
    }
    script->tap("Fire1");
    frames(1);
    EXPECT_EQ(m.currentammo, 0);
    // The automatic reload waits for the last shot to finish, so up to half a second is allowed
    // for it.
    for (int f = 0; f < 30 && !m.isreloading; ++f)
        frames(1);
    EXPECT_TRUE(shown_rounds(m).empty());
    EXPECT_EQ(m.next_bullet(), m.belt(1));
    EXPECT_TRUE(m.isreloading) << "an empty belt reloads by itself";
    until_idle(m);
    frames(1);
    EXPECT_EQ(shown_rounds(m), first_rounds(8));
}

TEST_F(MachinegunTest, AHeldTriggerDuringTheFireClipPutsTheNextCartridgeBack) {
    machinegun& m = ready_mg();
    m.currentammo = 0;
    // A reserve of 4 makes the automatic reload stop short of a full clip, which leaves the whole
    // belt hidden.
    m.ammo = 4;
    frames(1);
    until_idle(m);
    frames(1);
    ASSERT_EQ(m.currentammo, 4);
    EXPECT_TRUE(shown_rounds(m).empty()) << "only a full belt shows again after an empty one";
    // With 4 rounds in the clip the next cartridge is number 5, the same left + 1 as on a belt
    // that runs down.
    EXPECT_EQ(m.next_bullet(), m.belt(5));
    script->hold("Fire1");
    frames(1);
    EXPECT_EQ(m.currentammo, 3);
    frames(1);  // the fire clip plays: no shot, the next cartridge is shown
    EXPECT_EQ(m.currentammo, 3);
    EXPECT_EQ(m.next_bullet(), m.belt(4));
    EXPECT_EQ(shown_rounds(m), std::vector<int>{4});
    // The trigger stays held, so the next shot comes when the fire clip ends, and it hides the
    // cartridge just shown.
    while (m.currentammo == 3)
        frames(1);
    EXPECT_EQ(shown_rounds(m), std::vector<int>{}) << "the shot takes it off again";
    script->release("Fire1");
}

// The short clip is taken with 1 to 6 rounds left, or with a small reserve whatever the clip
// holds. An empty clip or 7 rounds with 100 in reserve take the long one.
TEST_F(MachinegunTest, ReloadTakesTheShortClipForAPartClipOrASmallReserve) {
    struct Case {
        int clip, reserve;
        bool short_one;
    };
    machinegun& m = ready_mg();
    for (const Case c :
         {Case{3, 100, true}, Case{0, 100, false}, Case{0, 4, true}, Case{6, 100, true},
          Case{1, 100, true}, Case{7, 100, false}, Case{12, 5, true}}) {
        SCOPED_TRACE(testing::Message() << c.clip << " in the clip, " << c.reserve << " reserve");
        until_idle(m);
        // Earlier sounds are forgotten, so the counts below belong to this reload alone.
        played.clear();
        m.currentammo = c.clip;
        m.ammo = c.reserve;
        script->tap("Reload");
        frames(1);
        ASSERT_TRUE(m.isreloading);
        EXPECT_EQ(m.weaponanim->is_playing("reload2"), c.short_one);
        EXPECT_EQ(m.weaponanim->is_playing("reload"), !c.short_one);
        EXPECT_EQ(count_played("reload_short"), c.short_one ? 1 : 0);
        EXPECT_EQ(count_played("reload"), c.short_one ? 0 : 1);
        until_idle(m);
        // Rounds left in the gun do not carry over: 12 in the clip with 5 in reserve ends at 5.
        EXPECT_EQ(m.currentammo, std::min(20, c.reserve));
    }
}

TEST_F(MachinegunTest, ReloadFillsAtAThirdOfTheClipWithoutTouchingCrouchOrMagazine) {
    machinegun& m = ready_mg();
    m.currentammo = 10;
    m.ammo = 100;
    body->aimingandcrouching = true;
    script->tap("Reload");
    frames(1);  // long clip: 0.6 s, filled at 0.21 s
    ASSERT_TRUE(m.weaponanim->is_playing("reload"));
    EXPECT_TRUE(body->aimingandcrouching);
    const std::string before = director->ammo_text->text;
    // One frame plus 0.18 s is about 0.2 s, just before the fill at 0.21 s; the next 0.05 s
    // crosses it.
    wait_for(0.18f);
    EXPECT_EQ(m.currentammo, 10);
    EXPECT_EQ(director->ammo_text->text, before) << "nothing is written before the fill";
    wait_for(0.05f);
    EXPECT_EQ(m.currentammo, 20);
    EXPECT_EQ(m.ammo, 80);
    EXPECT_EQ(director->ammo_text->text, "20/80") << "the fill shows at once, not at the next shot";
    // The rounds are in, but the clip runs on to 0.6 s, and switching stays locked until it ends.
    EXPECT_TRUE(m.isreloading);
    EXPECT_FALSE(rig().canswitch);
    wait_for(0.4f);
    EXPECT_FALSE(m.isreloading);
    EXPECT_TRUE(rig().canswitch);
    EXPECT_TRUE(body->canclimb);
}

TEST_F(MachinegunTest, ShotsKickTheCameraAndTheGunAndVaryThePitch) {
    // With speed 0 the gun does not move back towards its pose, so the change in z measured below
    // is the kick alone.
    machinegun& m = ready_mg([](machinegun& g) { g.speed = 0; });  // no pose steps back
    float low = 1.0f, high = 0.0f, least = 1.0f, most = -1.0f;
    // 19 shots leave one round in the clip, so no automatic reload disturbs the series.
    for (int shot = 0; shot < 19; ++shot) {  // one clip
        const float kick_before = kicked();
        const float z = m.transform().local_position().z;
        script->tap("Fire1");
        frames(1);
        // A recoil of 5 for one frame of 1/60 s, times 20, adds about 1.67 to the total with each
        // shot.
        EXPECT_NEAR(kicked() - kick_before, 5.0f * kDt * 20.0f, 1e-3f)
            << shot << " ammo " << m.currentammo << " recoil " << m.recoil;
        const float moved = m.transform().local_position().z - z;
        least = std::min(least, moved);
        most = std::max(most, moved);
        const float pitch = m.fireAudioSource->pitch();
        low = std::min(low, pitch);
        high = std::max(high, pitch);
        until_idle(m);
    }
    EXPECT_GE(least, -0.05f);
    EXPECT_LE(most, 0.05f);
    // The shift is random in both directions, so over the series both a backward and a forward one
    // must turn up.
    EXPECT_LT(least, 0.0f);
    EXPECT_GT(most, 0.0f);
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(high, 1.1f);
    EXPECT_GT(high, 1.0f) << "the pitch range reaches past the core's 0.9..1.0";
}

TEST_F(MachinegunTest, AimLeavesInscopeAndTheKickAloneButAZoomedReloadClearsTheKick) {
    machinegun& m = ready_mg();
    script->tap("Aim");
    frames(2);
    ASSERT_FALSE(m.selected);
    EXPECT_EQ(m.weaponnextfield, m.weaponaimFOV);
    // inscope reads 1 zoomed in and, further down, still reads 1 with Aim1 held after zooming out,
    // so neither input changes it.
    EXPECT_FLOAT_EQ(inscope(), 1.0f);
    EXPECT_FLOAT_EQ(m.recoil, 5.0f);
    script->tap("Aim");
    frames(2);
    EXPECT_TRUE(m.selected);
    EXPECT_EQ(m.weaponnextfield, m.weaponnormalFOV);
    EXPECT_FLOAT_EQ(m.recoil, 5.0f);

    script->hold("Aim1");
    frames(1);
    EXPECT_TRUE(m.zoomfire);
    EXPECT_FLOAT_EQ(inscope(), 1.0f);
    script->release("Aim1");
    frames(1);
    EXPECT_FALSE(m.zoomfire);
    until_idle(m);

    script->tap("Aim");
    frames(2);
    ASSERT_FALSE(m.selected);
    // A part-used clip is needed, since a full one would ignore the reload.
    m.currentammo = 4;
    script->tap("Reload");
    frames(1);
    // Reloading while zoomed steps out of the zoom first, restores the hip spread and sets the
    // recoil to 0; plain zooming in and out above left it at 5.
    EXPECT_TRUE(m.selected);
    EXPECT_FLOAT_EQ(m.recoil, 0.0f);
    EXPECT_FLOAT_EQ(m.inaccuracy, m.spreadNormal);
    until_idle(m);
    script->tap("Fire1");
    frames(1);
    EXPECT_FLOAT_EQ(m.recoil, 0.0f) << "nothing restores the kick";
}

TEST_F(MachinegunTest, DeactivationWhileZoomedStepsBackAndClearsTheKick) {
    machinegun& m = ready_mg();
    script->tap("Aim");
    frames(2);
    ASSERT_FALSE(m.selected);
    // The checks follow without a frame in between, so the deactivation itself must step back and
    // clear the kick.
    rig().pistol();
    EXPECT_TRUE(m.selected);
    EXPECT_FLOAT_EQ(m.recoil, 0.0f);
    EXPECT_EQ(m.weaponnextfield, m.weaponnormalFOV);
}

TEST_F(MachinegunTest, RunsWithoutRollAndRetractsAtFiveUnitsASecond) {
    // A roll of 30 is set so that the zero in the z of the wanted rotation proves it is ignored.
    machinegun& m = ready_mg([](machinegun& g) { g.runZrotation = 30; });
    body->running = true;
    frames(1);
    EXPECT_EQ(m.wantedrotation, glm::vec3(20, 0, 0));
    body->running = false;
    frames(10);
    m.retract = true;
    const glm::vec3 from = m.transform().local_position();
    frames(1);
    // At 5 units a second one frame covers about 0.083 units.
    EXPECT_NEAR(glm::length(m.transform().local_position() - from), 5.0f * kDt, 1e-4f);
    EXPECT_FALSE(m.canfire);
}

TEST_F(MachinegunTest, FiringSetsOnlyTheVibrateTriggerAndNoRedCrosshair) {
    machinegun& m = ready_mg();
    auto* animator = built.aim->get_component<Animator>();
    built.auto_fire->set_enabled(false);  // keep its centre ray from clearing the request
    built.auto_fire->fire = true;
    built.auto_fire->autofireshoot = true;
    // The states are checked after each frame, so that a brief flash of either one would be caught
    // as well.
    for (int f = 0; f < 10; ++f) {
        frames(1);
        EXPECT_FALSE(animator->is_in_state("Detect"));
        EXPECT_FALSE(built.red_crosshair->active_self());
    }
    EXPECT_LT(m.currentammo, 20);
    EXPECT_TRUE(animator->is_in_state("Vibrate"));
    built.auto_fire->fire = false;
    frames(2);
    // Once the request is dropped, the animator falls back to its resting state within two frames.
    EXPECT_TRUE(animator->is_in_state("CrossHair"));
}

TEST_F(MachinegunTest, ReadySequenceLeavesTheCrosshairToTheFrameStep) {
    machinegun& m = ready_mg();
    frames(1);
    ASSERT_TRUE(aim_shown());
    // The ready sequence is started by hand. It hides the crosshair and plays its clip, and the
    // following frame step shows the crosshair again even though nothing waits for that clip.
    m.onstart();
    EXPECT_FALSE(aim_shown());
    EXPECT_TRUE(m.weaponanim->is_playing("ready"));
    frames(1);
    EXPECT_TRUE(aim_shown());
}

TEST_F(MachinegunTest, DryBeltClicksOnTheTriggerAxisAndAReservePickedUpWhileFiringStillLoads) {
    machinegun& m = ready_mg();
    m.currentammo = 0;
    m.ammo = 0;
    script->hold("Fire1");  // the button alone does not click
    frames(5);
    EXPECT_FALSE(m.canfire);
    // While just the button is down, reloading stays possible; the click on the axis is what
    // clears canreload.
    EXPECT_TRUE(m.canreload);
    EXPECT_EQ(count_played("dry"), 0);
    script->release("Fire1");
    script->set_axis("Fire1", 1.0f);
    frames(5);
    EXPECT_FALSE(m.canfire);
    EXPECT_FALSE(m.canreload);
    // Five frames with the axis held give one click, not one per frame.
    EXPECT_EQ(count_played("dry"), 1);
    EXPECT_TRUE(shown_rounds(m).empty());
    m.pickAmmo(30);  // the trigger is still held
    frames(1);
    // The pickup has to start the reload although canreload was false a moment ago. Of the 30
    // rounds, 20 fill the clip and 10 remain.
    EXPECT_TRUE(m.isreloading);
    EXPECT_EQ(m.currentammo, 0) << "no shot out of an empty clip";
    script->set_axis("Fire1", 0.0f);
    until_idle(m);
    EXPECT_EQ(m.currentammo, 20);
    EXPECT_EQ(m.ammo, 10);
}

TEST_F(MachinegunTest, AmmoplusIsNotPartOfThisGun) {
    machinegun& m = ready_mg();
    // The call must leave the reserve at 999 and report itself in the log.
    m.ammoplus();
    EXPECT_EQ(m.ammo, 999);
    EXPECT_TRUE(logged("no ammoplus"));
}

}  // namespace

}  // namespace sp::test
