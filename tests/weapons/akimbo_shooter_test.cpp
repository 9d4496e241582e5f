// The dual pistols: the scene parts of the second pistol, the alternation of shots, the
// camera kick and how it ends, the crosshair, the ammunition text, the poses and dry fire.
#include <set>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "scenes/guns/akimbo_parts.h"
#include "weapons/akimboShooter.h"
#include "weapons/smoke_emitter.h"
#include "weapons_fixture.h"

namespace sp::test {

namespace {

constexpr int kPair = 0;   // the first pistol of the rig carries the pair
constexpr int kRifle = 5;  // the rifle of the loadout

class AkimboTest : public WeaponsTest {
  protected:
    // Filled in by the callback of build_pair(), so it is empty until a test has built the rig.
    Ref<akimboShooter> pair;

    void SetUp() override {
        WeaponsTest::SetUp();
        loadout(0, 0, 0, 0);
    }

    // The rig with the pair on its first pistol; `more` runs before any awake.
    void build_pair(const std::function<void(akimboShooter&)>& more = {}) {
        // The builder picks the component from this text, so it must be changed before build()
        // runs.
        catalogue.guns[kPair].behaviour = "dualpistols";
        build([this, more] {
            pair = built.guns[kPair].as<akimboShooter>();
            ASSERT_TRUE(pair) << "the builder puts the pair on a \"dualpistols\" gun";
            // Changes made here are in place before the components awake, so start-up code already
            // sees them; a change after build() would come too late for that.
            if (more) more(*pair);
        });
    }
    // The pair in hand and idle.
    akimboShooter& ready_pair(const std::function<void(akimboShooter&)>& more = {}) {
        build_pair(more);
        wait_for(0.55f);  // past the rig's own start-up switch
        rig().selecweapon(kPair);
        until_ready(kPair);
        return *pair;
    }
    void until_idle(akimboShooter& p, int limit = 120) {
        // Waits for the end of a reload and of the playing clip. The limit of 120 frames is about
        // two seconds; on reaching it the loop simply returns, so a test that depends on the idle
        // state has to check it.
        for (int i = 0; i < limit && (p.isreloading || p.clip_playing()); ++i)
            frames(1);
    }
    // Holds Fire1 for `frame_count` frames; the pistol of each shot (1 or 2), in order.
    std::vector<int> pistols_while_held(akimboShooter& p, int frame_count) {
        std::vector<int> out;
        script->hold("Fire1");
        for (int f = 0; f < frame_count; ++f) {
            const int before = p.currentammo;
            // fireleft is read before the frame because a shot flips it: it names the pistol that
            // is about to fire. A drop in currentammo marks the shot, so a reload, which raises
            // the count, adds no entry.
            const bool second = p.fireleft;
            frames(1);
            if (p.currentammo < before) out.push_back(second ? 2 : 1);
        }
        script->release("Fire1");
        return out;
    }
    // One shot from idle; returns the pistol that fired it.
    int one_shot(akimboShooter& p) {
        until_idle(p);
        const std::vector<int> shot = pistols_while_held(p, 1);
        // 0 stands for no shot, which can match neither pistol in a comparison.
        return shot.empty() ? 0 : shot.front();
    }
    // The kick adds up over time, so tests compare a reading from before a shot with one from
    // after it.
    float kicked() { return camera->get_component<shooter::CameraRecoil>()->total(); }
    Camera& rayfirer_camera(akimboShooter& p) { return *p.rayfirer->get_component<Camera>(); }
};

TEST_F(AkimboTest, PartsPointTheFirstPistolAtTheCommonPartsAndAddTheSecond) {
    build_pair();
    akimboShooter& p = *pair;
    EXPECT_EQ(p.fireAudioSource1, p.fireAudioSource);
    EXPECT_EQ(p.muzzle1, p.muzzle);
    EXPECT_EQ(p.muzzlesmoke1, p.muzzlesmoke);
    EXPECT_EQ(p.shellPos1, p.shellPos);
    EXPECT_EQ(p.fireAnim1, "fire");
    // These parts must exist and be separate objects. Sharing one with the first pistol would make
    // both sides flash or eject at the same spot.
    for (const Ref<GameObject>* second : {&p.muzzle2, &p.muzzlesmoke2, &p.shellPos2}) {
        ASSERT_TRUE(*second);
        EXPECT_NE(*second, p.muzzle1);
        EXPECT_NE(*second, p.shellPos1);
    }
    ASSERT_TRUE(p.fireAudioSource2);
    EXPECT_NE(p.fireAudioSource2, p.fireAudioSource1);
    EXPECT_FALSE(p.muzzle2->active_self()) << "the flash shows only on a shot";
    EXPECT_TRUE(p.muzzlesmoke2->get_component<SmokeEmitter>());
    const auto* clips = weapon(kPair).get_component<Animation>();
    ASSERT_TRUE(clips->has_clip(p.fireAnim2));
    EXPECT_NE(p.fireAnim2, p.fireAnim1);
    // The fire clip paces the shots, so clips of unequal length would make the alternation uneven.
    EXPECT_FLOAT_EQ(clips->clip_length(p.fireAnim2), clips->clip_length(p.fireAnim1));
    // The second pistol hangs on the other side of the view.
    const glm::vec3 eye = camera->transform().position();
    // Multiplying by the camera's right direction gives the side as the viewer sees it, so the
    // signs below hold whether the rig faces along +z or -z.
    const float right = camera->transform().right().x;
    EXPECT_GT((p.muzzle1->transform().position().x - eye.x) * right, 0.0f);
    EXPECT_LT((p.muzzle2->transform().position().x - eye.x) * right, 0.0f);
}

TEST_F(AkimboTest, PartsWithoutAClipPlayerOrCommonPartsLogAndStillBuild) {
    GameObject& bare = scene().create("BarePair");
    auto& p = bare.add_component<akimboShooter>();
    // The bare object has neither an Animation nor the common parts. Each lack is logged, yet the
    // parts of the second pistol are still made, so the component is left usable.
    add_akimbo_parts(scene(), bare, p, catalogue.guns[kPair]);
    EXPECT_TRUE(logged("no clip player"));
    EXPECT_TRUE(logged("common part is missing"));
    EXPECT_TRUE(p.muzzle2);
    EXPECT_TRUE(p.fireAudioSource2);
    frames(2);  // a pair with nothing to drive stays harmless
}

TEST_F(AkimboTest, StartsWithTheCoreValuesButACameraKick) {
    akimboShooter& p = ready_pair();
    EXPECT_FLOAT_EQ(p.recoil, 5.0f);
    EXPECT_FALSE(p.fireleft);
    EXPECT_EQ(p.ammo, 999);
    EXPECT_EQ(p.clipSize, 20);
    // The text shows the clip first and the reserve after the slash.
    EXPECT_EQ(director->ammo_text->text, "20/999");
}

TEST_F(AkimboTest, AFullClipInOneHoldIsTenShotsFromEachPistolStartingWithTheFirst) {
    akimboShooter& p = ready_pair();
    std::vector<int> muzzles_used;
    std::vector<int> shots;
    script->hold("Fire1");
    // Twenty shots of six frames each plus ten spare make 130 frames at most. Stopping at an empty
    // clip keeps the reload out of the count.
    for (int f = 0; f < 20 * 6 + 10 && p.currentammo > 0; ++f) {
        const int before = p.currentammo;
        frames(1);
        if (p.currentammo == before) continue;
        shots.push_back(f);
        // The muzzle handed to the firer shows which side really shot, independently of the
        // fireleft flag.
        muzzles_used.push_back(p.firer->muzzle == p.muzzle2 ? 2 : 1);
        // The pistol's own fire clip paces the pair.
        const auto* clips = weapon(kPair).get_component<Animation>();
        EXPECT_TRUE(clips->is_playing(muzzles_used.back() == 2 ? p.fireAnim2 : p.fireAnim1));
    }
    script->release("Fire1");
    ASSERT_EQ(shots.size(), 20u);
    for (size_t i = 0; i < muzzles_used.size(); ++i)
        EXPECT_EQ(muzzles_used[i], i % 2 == 0 ? 1 : 2) << "shot " << i;
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_EQ(shots[i] - shots[i - 1], 6) << "one shot per fire clip (0.1 s)";
    EXPECT_EQ(count_played("shot"), 20);
}

TEST_F(AkimboTest, EachPistolFlashesItsOwnMuzzleAndOnlyTheFirstKicksTheView) {
    akimboShooter& p = ready_pair();
    auto* smoke1 = p.muzzlesmoke1->get_component<SmokeEmitter>();
    auto* smoke2 = p.muzzlesmoke2->get_component<SmokeEmitter>();
    ASSERT_EQ(one_shot(p), 1);
    EXPECT_TRUE(p.muzzle1->active_self());
    EXPECT_FALSE(p.muzzle2->active_self());
    // The first pistol narrows the view from 65 to 64 degrees during its flash; the second must
    // leave it at 65.
    EXPECT_FLOAT_EQ(rayfirer_camera(p).field_of_view(), 64.0f);
    EXPECT_EQ(smoke1->emitted(), 1);
    ASSERT_EQ(one_shot(p), 2);
    EXPECT_TRUE(p.muzzle2->active_self());
    EXPECT_FALSE(p.muzzle1->active_self());
    EXPECT_FLOAT_EQ(rayfirer_camera(p).field_of_view(), 65.0f);
    EXPECT_EQ(smoke2->emitted(), 1);
    // The first emitter still stands at 1, so the second shot did not puff smoke from both
    // pistols.
    EXPECT_EQ(smoke1->emitted(), 1);
    wait_for(0.07f);
    EXPECT_FALSE(p.muzzle2->active_self());
}

TEST_F(AkimboTest, ShellsLeaveFromThePortOfThePistolThatFired) {
    akimboShooter& p = ready_pair();
    ASSERT_TRUE(p.useshellejection);
    std::vector<glm::vec3> ports;
    for (int shot = 0; shot < 2; ++shot) {
        const Ref<GameObject> port = shot == 0 ? p.shellPos1 : p.shellPos2;
        // The port's position is read before the shot, since firing pushes the model back and
        // takes the port with it.
        const glm::vec3 expected = port->transform().position();
        // Shell objects may already be in the scene, so the new one is found by comparing what is
        // shown now with what was shown before the shot.
        std::set<const GameObject*> shown_before;
        for (const auto& o : scene().objects())
            if (o->name().starts_with("Shell") && o->active_in_hierarchy())
                shown_before.insert(o.get());
        ASSERT_EQ(one_shot(p), shot + 1);
        GameObject* fresh = nullptr;
        // The shell need not appear in the frame of the shot, so up to ten more frames are
        // allowed; the search ends at the first new one, while it is still close to the port.
        for (int f = 0; f < 10 && !fresh; ++f) {
            frames(1);
            for (const auto& o : scene().objects())
                if (o->name().starts_with("Shell") && o->active_in_hierarchy() &&
                    !shown_before.contains(o.get()))
                    fresh = o.get();
        }
        ASSERT_TRUE(fresh) << "shot " << shot;
        EXPECT_LT(glm::distance(fresh->transform().position(), expected), 0.1f) << "shot " << shot;
    }
}

TEST_F(AkimboTest, WithoutShellEjectionNoShellAppears) {
    // The switch is turned off before any awake, so no part of the start-up sees ejection enabled.
    akimboShooter& p = ready_pair([](akimboShooter& a) { a.useshellejection = false; });
    one_shot(p);
    one_shot(p);
    frames(10);
    for (const auto& o : scene().objects())
        EXPECT_FALSE(o->name().starts_with("Shell") && o->active_in_hierarchy());
}

// The alternation flag survives what happens between two shots: a reload or a switch away.
class AkimboBetweenShots : public AkimboTest, public ::testing::WithParamInterface<std::string> {
  protected:
    // Zoom-out through a reload, or a switch away to the rifle and back.
    void reload_or_switch(akimboShooter& p) {
        until_idle(p);  // a playing fire clip would put the reload off
        if (GetParam() == "reload") {
            script->tap("Reload");
            frames(1);
            ASSERT_TRUE(p.isreloading);
            until_idle(p);
            EXPECT_EQ(p.currentammo, 20);
            return;
        }
        // Waiting until the rifle is ready lets the pair be put away completely before it is drawn
        // again.
        rig().selecweapon(kRifle);
        until_ready(kRifle);
        rig().selecweapon(kPair);
        until_ready(kPair);
    }
};

TEST_P(AkimboBetweenShots, AlternationIsKept) {
    akimboShooter& p = ready_pair();
    // With six frames between shots, 13 held frames give shots in the 1st, 7th and 13th. The pair
    // stops after the first pistol, so the second is due next, and a reset of the flag would show
    // as a 1.
    ASSERT_EQ(pistols_while_held(p, 13), (std::vector<int>{1, 2, 1}));
    reload_or_switch(p);
    EXPECT_EQ(one_shot(p), 2);
    EXPECT_EQ(one_shot(p), 1);
}

// While zoomed by the toggle, a reload or a switch away ends the camera kick for good.
TEST_P(AkimboBetweenShots, WhileZoomedItEndsTheCameraKick) {
    akimboShooter& p = ready_pair();
    float before = kicked();
    one_shot(p);
    EXPECT_GT(kicked(), before) << "the first shot kicks";
    until_idle(p);
    script->tap("Aim");
    frames(2);
    // selected is false while zoomed in by the toggle, and it must be true again once the reload
    // or switch has ended the zoom.
    ASSERT_FALSE(p.selected);
    // A clip below its 20 rounds gives the reload something to do.
    p.currentammo = 10;
    reload_or_switch(p);
    EXPECT_TRUE(p.selected);
    EXPECT_EQ(p.weaponnextfield, p.weaponnormalFOV);
    EXPECT_FLOAT_EQ(p.recoil, 0.0f);
    before = kicked();
    // Both pistols are fired, because the first kick could otherwise be missed: the second pistol
    // may be the one whose turn it is.
    one_shot(p);
    one_shot(p);
    EXPECT_FLOAT_EQ(kicked(), before) << "later shots no longer kick";
}

INSTANTIATE_TEST_SUITE_P(Akimbo, AkimboBetweenShots,
                         ::testing::Values(std::string("reload"), std::string("switch")));

TEST_F(AkimboTest, ToggleZoomOutKeepsTheCameraKick) {
    akimboShooter& p = ready_pair();
    script->tap("Aim");
    frames(2);
    ASSERT_FALSE(p.selected);
    script->tap("Aim");
    frames(2);
    ASSERT_TRUE(p.selected);
    // A plain zoom-out by the toggle keeps the recoil at 5, unlike the zoom-out forced by a reload
    // or a switch, which sets it to 0.
    EXPECT_FLOAT_EQ(p.recoil, 5.0f);
    const float before = kicked();
    one_shot(p);
    EXPECT_GT(kicked(), before);
}

TEST_F(AkimboTest, CrosshairStaysShownWhileAimingAndHidesWhileReloading) {
    akimboShooter& p = ready_pair();
    script->tap("Aim");
    frames(2);
    ASSERT_EQ(p.weaponnextfield, p.weaponaimFOV);
    EXPECT_TRUE(aim_shown());
    script->hold("Aim1");
    frames(3);
    EXPECT_EQ(p.weaponnextfield, p.weaponaimFOV);
    EXPECT_TRUE(aim_shown()) << "hold-to-aim-and-fire";
    script->release("Aim1");
    until_idle(p);
    // A partly used clip is needed for the reload to start. The crosshair is gone while it runs
    // and comes back a frame after it ends.
    p.currentammo = 4;
    script->tap("Reload");
    frames(2);
    EXPECT_FALSE(aim_shown());
    until_idle(p);
    frames(1);
    EXPECT_TRUE(aim_shown());
}

TEST_F(AkimboTest, AmmoTextShowsTheCountFromBeforeTheLastShot) {
    akimboShooter& p = ready_pair();
    ASSERT_EQ(one_shot(p), 1);
    EXPECT_EQ(p.currentammo, 19);
    EXPECT_EQ(director->ammo_text->text, "20/999");
    script->hold("Fire1");
    // This frame fires nothing, as the count of 19 shows, but its held trigger refreshes the text.
    // So the text goes from 20 to 19 one trigger frame after the shot that used the round.
    frames(1);  // a trigger frame while the fire clip still plays
    script->release("Fire1");
    EXPECT_EQ(p.currentammo, 19);
    EXPECT_EQ(director->ammo_text->text, "19/999");
}

TEST_F(AkimboTest, ASwitchAwayMidFlashLeavesNoFlashShown) {
    akimboShooter& p = ready_pair();
    ASSERT_EQ(one_shot(p), 1);
    ASSERT_TRUE(p.muzzle1->active_self());
    ASSERT_FLOAT_EQ(rayfirer_camera(p).field_of_view(), 64.0f);
    // The routine that would hide the flash and restore the view ends with the object, so the
    // return of the weapon has to undo both: muzzle off and the field of view from 64 back to 65.
    weapon(kPair).set_active(false);  // stops the flash routine halfway
    weapon(kPair).set_active(true);
    frames(1);
    EXPECT_FALSE(p.muzzle1->active_self());
    EXPECT_FLOAT_EQ(rayfirer_camera(p).field_of_view(), 65.0f);
}

// The shot's own zoom step would walk the model forward again, so the pose speed is 0 here.
TEST_F(AkimboTest, AShotPushesTheModelBackAlongItsLocalZ) {
    akimboShooter& p = ready_pair([](akimboShooter& a) { a.speed = 0.0f; });
    const glm::vec3 before = p.transform().local_position();
    script->hold("Fire1");
    frames(1);
    script->release("Fire1");
    const glm::vec3 after = p.transform().local_position();
    // A positive value means a push towards the shooter. The expected range is 0.01 to 0.05 m,
    // widened a little at both ends for rounding.
    const float back = before.z - after.z;
    EXPECT_GE(back, 0.01f - 1e-4f);
    EXPECT_LE(back, 0.05f + 1e-3f);
}

TEST_F(AkimboTest, TriggerOnlyVibratesTheCrosshairAndLeavesTheRedOneAlone) {
    akimboShooter& p = ready_pair();
    auto* animator = built.aim->get_component<Animator>();
    ASSERT_TRUE(animator);
    ASSERT_TRUE(built.auto_fire);
    built.auto_fire->set_enabled(false);  // keep its centre ray from clearing the request
    built.auto_fire->fire = true;
    built.auto_fire->autofireshoot = true;
    // Eight frames span more than one six-frame fire clip, so the checks cover the shot as well as
    // the waiting after it.
    for (int f = 0; f < 8; ++f) {
        frames(1);
        EXPECT_FALSE(animator->get_bool("detect"));
        EXPECT_FALSE(animator->is_in_state("Detect"));
        EXPECT_FALSE(built.red_crosshair->active_self());
    }
    EXPECT_LT(p.currentammo, 20) << "the aim assist's request fires";
    EXPECT_TRUE(animator->is_in_state("Vibrate"));
    built.auto_fire->fire = false;
    // With the request gone the crosshair animator must fall back to its resting state within two
    // frames.
    frames(2);
    EXPECT_TRUE(animator->is_in_state("CrossHair"));
}

TEST_F(AkimboTest, RunningPoseKeepsAimingHasNoRollAndFiringEndsTheSprint) {
    // A roll of 15 is set on purpose; the wanted rotation must still have 0 for z, which shows
    // that the pair ignores it.
    akimboShooter& p = ready_pair([](akimboShooter& a) { a.runZrotation = 15.0f; });
    // Set by hand so that a sprint which cleared it would be noticed.
    p.canaim = true;
    body->running = true;
    frames(3);
    EXPECT_FALSE(p.canfire);
    EXPECT_TRUE(p.canaim) << "the sprint leaves aiming as it was";
    EXPECT_EQ(p.wantedrotation, glm::vec3(20, 0, 0));
    EXPECT_FALSE(aim_shown());
    script->hold("Fire1");
    // One frame both ends the sprint and fires, although canfire was false just before; the count
    // of 19 proves the shot.
    frames(1);
    script->release("Fire1");
    EXPECT_FALSE(body->running);
    EXPECT_EQ(p.currentammo, 19);
}

TEST_F(AkimboTest, RetractedPoseMovesOneStepAFrame) {
    akimboShooter& p = ready_pair();
    frames(2);
    p.retract = true;
    const glm::vec3 from = p.transform().local_position();
    frames(1);
    const float moved = glm::distance(p.transform().local_position(), from);
    // The distance is step itself with no frame time in it, so the speed of this move follows the
    // frame rate.
    EXPECT_NEAR(moved, p.step, 1e-4f);
    EXPECT_FALSE(p.canfire);
    EXPECT_FALSE(p.canaim);
}

TEST_F(AkimboTest, DoRetractAlsoSetsTheNormalFieldsOfView) {
    akimboShooter& p = ready_pair();
    script->tap("Aim");
    frames(2);
    ASSERT_EQ(p.weaponnextfield, p.weaponaimFOV);
    // The message is sent by name and no frame runs before the checks, so both fields must change
    // within the call.
    weapon(kPair).send_message("doRetract");
    EXPECT_EQ(p.weaponnextfield, p.weaponnormalFOV);
    EXPECT_EQ(p.nextField, p.normalFOV);
}

TEST_F(AkimboTest, DryPairClicksAndALateReserveIsLoaded) {
    akimboShooter& p = ready_pair();
    // Clip and reserve are both empty, so the trigger can neither fire nor reload and only the dry
    // click is left.
    p.currentammo = 0;
    p.ammo = 0;
    script->hold("Fire1");
    frames(1);
    EXPECT_FALSE(p.canfire);
    EXPECT_EQ(count_played("dry"), 1);
    EXPECT_FALSE(p.canreload) << "the click just started";
    frames(1);
    EXPECT_TRUE(p.canreload) << "a held trigger over the playing click re-arms the reload";
    // Held past the end of the first click, the trigger starts a second one, hence the count of 2.
    wait_for(0.25f);  // the click lasts 0.2 s
    EXPECT_EQ(count_played("dry"), 2);
    script->release("Fire1");
    frames(1);
    EXPECT_TRUE(p.canreload);
    // canreload is set by now, so the new reserve is loaded without another pull of the trigger.
    // Of the 30 rounds 20 fill the clip and 10 stay in reserve.
    p.pickAmmo(30);
    frames(1);
    EXPECT_TRUE(p.isreloading);
    until_idle(p);
    EXPECT_EQ(p.currentammo, 20);
    EXPECT_EQ(p.ammo, 10);
}

// A reserve that arrives in the very frame the dry click starts (flag just cleared) loads.
TEST_F(AkimboTest, AReserveArrivingAsTheDryClickStartsIsLoaded) {
    akimboShooter& p = ready_pair();
    p.currentammo = 0;
    p.ammo = 0;
    script->hold("Fire1");
    frames(1);
    ASSERT_FALSE(p.canreload) << "the click just started";
    // The trigger is still held here, so the next frame has to choose the reload over a shot from
    // the empty clip.
    p.pickAmmo(30);
    frames(1);
    EXPECT_TRUE(p.isreloading);
    EXPECT_EQ(p.currentammo, 0) << "no shot from an empty clip";
    script->release("Fire1");
    until_idle(p);
    EXPECT_EQ(p.currentammo, 20);
    EXPECT_EQ(p.ammo, 10);
}

TEST_F(AkimboTest, GrenadeThrowLeavesThePairLowUntilItFires) {
    akimboShooter& p = ready_pair();
    rig().grenade = 1;
    wait_for(0.5f);  // past 1 s since the level loaded
    script->tap("ThrowGrenade");
    frames(1);
    ASSERT_TRUE(p.retract);
    wait_for(0.95f);
    EXPECT_FALSE(p.retract);
    EXPECT_TRUE(p.canfire);
    EXPECT_FALSE(built.grenade_thrower->active_self());
    // Nothing carries the pair back up: it waits low until a shot or the aim toggle moves it.
    frames(20);
    // Still within 1 cm of the retracted position after 20 frames, although retract is false and
    // the pair may fire.
    EXPECT_LT(glm::distance(p.transform().local_position(), p.retractPos), 0.01f);
    // Firing moves the pose again: after ten frames the pair must be at least 0.1 m nearer to its
    // normal position than the retracted one is.
    script->hold("Fire1");
    frames(10);
    script->release("Fire1");
    EXPECT_LT(glm::distance(p.transform().local_position(), p.normalposition),
              glm::distance(p.retractPos, p.normalposition) - 0.1f);
}

}  // namespace

}  // namespace sp::test
