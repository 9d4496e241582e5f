// The rocket launcher: its scene parts, the rocket shot and its flight to a blast, the reload
// that puts the rocket back, hold-to-aim, the sprint, a reload cut short by a switch away, and
// the inputs it ignores.
#include "weapons/RPG.h"
#include "engine/anim/animation.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/mathf.h"
#include "kit/shooter/camera_recoil.h"
#include "kit/shooter/shooter_fixture.h"
#include "scenes/guns/gun_builder.h"
#include "scenes/guns/rpg_parts.h"
#include "weapons/RocketFlight.h"
#include "weapons/explosionForce.h"
#include "weapons_fixture.h"

namespace sp::test {

namespace {

// Tests the launcher in two halves. RpgTest builds the whole rig, plays scripted input frame by
// frame and reads ammo, flags, sounds and poses from the gun and from the rig and body around it.
// RpgRocketFlightTest further down needs no rig: it flies a bare RocketFlight at walls made on the
// spot. Catalogue values have to be in place before build_family or ready_family runs, because the
// gun and its rocket template are made from them. Rockets destroy themselves, so tests that
// outlive one hold it through a Ref, which turns empty, and not through a reference.
class RpgTest : public FamilyGunTest<RPG> {
  protected:
    // Another name for the fixture's held Ref, not a copy, so it follows whatever the build puts
    // there.
    Ref<RPG>& launcher = held;

    void SetUp() override {
        WeaponsTest::SetUp();
        loadout(0, 0, 0, 0);
        catalogue.guns[kGun].damage = 60.0f;
        catalogue.guns[kGun].behaviour = "rpg";
    }
    // The camera's total kick so far. Compare two readings around a shot, since the total alone
    // does not tell what one shot added.
    float kicked() { return camera->get_component<shooter::CameraRecoil>()->total(); }
};

TEST_F(RpgTest, PartsPutARocketInTheTubeAndARocketTemplateThatFlies) {
    build_family();
    RPG& r = *launcher;
    ASSERT_TRUE(r.rocket);
    ASSERT_TRUE(r.projectilePos);
    ASSERT_TRUE(r.projectile);
    EXPECT_TRUE(r.rocket->active_self());
    EXPECT_EQ(parent_object(*r.rocket), &weapon(kGun));
    EXPECT_EQ(parent_object(*r.projectilePos), camera) << "rockets leave along the view";
    EXPECT_FALSE(r.clipShell->active_self()) << "no magazine model";
    EXPECT_FALSE(r.useshellejection);
    EXPECT_FLOAT_EQ(r.recoil, 5.0f);
    // The template's contents can only be inspected on a copy. It is placed 50 units out, and the
    // blast 80, away from the rig at the origin.
    GameObject& copy = scene().instantiate(r.projectile, {0, 0, 50});
    auto* flight = copy.get_component<RocketFlight>();
    ASSERT_TRUE(flight);
    EXPECT_GT(flight->speed, 0.0f);
    EXPECT_GT(flight->lifetime, 0.0f);
    ASSERT_TRUE(flight->explosion);
    EXPECT_EQ(flight->mask & layer_bit(kPlayerLayer), 0u) << "rockets pass the player";
    GameObject& blast = scene().instantiate(flight->explosion, {0, 0, 80});
    auto* force = blast.get_component<explosionForce>();
    ASSERT_TRUE(force);
    // The 60 is the catalogue damage from SetUp, which has to travel through the rocket template
    // into the blast template nested in it.
    EXPECT_FLOAT_EQ(force->damage, 60.0f);
    EXPECT_GE(force->explodeSounds.size(), 2u);
    EXPECT_TRUE(blast.get_component<AudioSource>());
}

// The launcher keeps its scene reserve, and the ammo text follows it as it does every gun:
// otherwise it would show the last gun's count, and never the out-of-ammo hint.
TEST_F(RpgTest, StartKeepsTheSceneReserveAndTheAmmoTextFollowsTheLauncher) {
    RPG& r = ready_family([](RPG& g) { g.ammo = 37; });
    EXPECT_EQ(r.ammo, 37);
    EXPECT_EQ(r.clipSize, 20);
    EXPECT_EQ(director->ammo_text->text, "20/37") << "shown once the launcher is in hand";
    shoot(r);
    EXPECT_EQ(director->ammo_text->text, "19/37") << "on the frame of the shot";

    // One rocket and no reserve: the shot brings both counts to zero, which is when the text
    // changes from numbers to the hint.
    r.currentammo = 1;
    r.ammo = 0;
    shoot(r);
    EXPECT_EQ(director->ammo_text->text, "NoAmmo") << "the last rocket is gone";
}

TEST_F(RpgTest, AShotLaunchesARocketFromTheTubeAndHidesTheLoadedOne) {
    RPG& r = ready_family();
    const float kick_before = kicked();
    // The kick raises the view (and the tube with it) after the rocket has left.
    const glm::vec3 tube_at = r.projectilePos->transform().position();
    const glm::vec3 tube_axis = r.projectilePos->transform().forward();
    shoot(r);
    EXPECT_EQ(r.currentammo, 19);
    EXPECT_FALSE(r.rocket->active_self());
    EXPECT_EQ(count_played("shot"), 1);
    EXPECT_GT(kicked(), kick_before) << "the launcher kicks by its recoil of 5";
    EXPECT_TRUE(r.muzzle->active_self());
    ASSERT_TRUE(r.last_projectile());
    GameObject& rocket = *r.last_projectile();
    EXPECT_TRUE(rocket.get_component<RocketFlight>());
    // Created at the tube this frame and flying along the tube's axis since.
    const glm::vec3 offset = rocket.transform().position() - tube_at;
    // The cross product with a unit axis has the length of the offset's sideways part, so it is
    // zero anywhere along the axis. The check therefore needs no knowledge of how far the rocket
    // flew in its first frame.
    EXPECT_LT(glm::length(glm::cross(offset, tube_axis)), 1e-3f);
    frames(10);
    EXPECT_FALSE(r.rocket->active_self()) << "hidden until the reload";
}

TEST_F(RpgTest, ARocketFliesAlongTheViewWhateverPoseTheTubeIsIn) {
    RPG& r = ready_family();
    // Still tilted from a sprint, as the run pose leaves it.
    r.transform().set_local_rotation(euler_to_quat({20.0f, 0.0f, 0.0f}));
    shoot(r);
    ASSERT_TRUE(r.last_projectile());
    const glm::vec3 flight = r.last_projectile()->transform().forward();
    // A dot product of 0.999 allows about 2.6 degrees, leaving room for a small kick after launch.
    // Following the 20 degree tilt would give about 0.94 and fail.
    EXPECT_GT(glm::dot(flight, camera->transform().forward()), 0.999f);
}

TEST_F(RpgTest, TheFireClipPacesTheRockets) {
    RPG& r = ready_family();
    script->hold("Fire1");
    int shots = 0;
    // Thirty frames are 0.5 s and a 0.1 s clip is six frames, so shots on frames 0, 6, 12, 18 and
    // 24 make five. Four is accepted because a clip's end is only noticed on a whole frame.
    for (int f = 0; f < 30; ++f) {
        const int before = r.currentammo;
        frames(1);
        if (r.currentammo < before) ++shots;
    }
    script->release("Fire1");
    // One per 0.1 s fire clip over half a second.
    EXPECT_GE(shots, 4);
    EXPECT_LE(shots, 5);
}

TEST_F(RpgTest, ARocketFliesToABotAndItsBlastDamagesIt) {
    RPG& r = ready_family();
    GameObject& target = target_box(12.0f);
    auto& damage = target.add_component<DamageReceiver>();
    shoot(r);
    // The Ref turns empty when the rocket is destroyed, which ends the loop below. The 60 frames
    // are only a cap, so a rocket that never hits fails the test and does not hang it.
    Ref<GameObject> rocket = r.last_projectile();
    for (int f = 0; f < 60 && rocket; ++f)
        frames(1);
    EXPECT_FALSE(rocket) << "the rocket removes itself on impact";
    EXPECT_EQ(damage.hits, 1);
    // One hit with a total of 60 shows that only the blast deals damage: a second amount from the
    // rocket's own impact would raise both numbers.
    EXPECT_FLOAT_EQ(damage.total, 60.0f);
    EXPECT_EQ(count_named("RocketBlast(Clone)"), 1);
    wait_for(2.1f);
    EXPECT_EQ(count_named("RocketBlast(Clone)"), 0) << "the blast goes after its wait";
}

TEST_F(RpgTest, ARocketThatMeetsNothingExplodesInTheAirAfterItsFlight) {
    RPG& r = ready_family();
    shoot(r);
    Ref<GameObject> rocket = r.last_projectile();
    const float flight = rocket->get_component<RocketFlight>()->lifetime;
    // The two waits bracket the lifetime: the rocket must still exist 0.1 s before it ends and be
    // gone 0.1 s after.
    wait_for(flight - 0.1f);
    EXPECT_TRUE(rocket);
    wait_for(0.2f);
    EXPECT_FALSE(rocket);
    EXPECT_EQ(count_named("RocketBlast(Clone)"), 1);
}

TEST_F(RpgTest, TheLastRocketReloadsAndTheTubeShowsOneFifthIn) {
    RPG& r = ready_family();
    r.currentammo = 1;
    r.ammo = 50;
    shoot(r);
    EXPECT_EQ(r.currentammo, 0);
    // The reload does not start on the frame of the shot, so the loop waits for the flag, for at
    // most half a second.
    for (int i = 0; i < 30 && !r.isreloading; ++i)
        frames(1);
    ASSERT_TRUE(r.isreloading);
    EXPECT_EQ(count_played("reload"), 1);
    EXPECT_FALSE(rig().canswitch);
    EXPECT_FALSE(body->canclimb);
    EXPECT_FALSE(r.canaim);
    EXPECT_FALSE(r.rocket->active_self());
    // Minus one means not seen yet. If an event never happens the value stays, and the timing
    // checks below fail on it.
    int shown_at = -1;
    int done_at = -1;
    for (int f = 1; f <= 60 && done_at < 0; ++f) {
        frames(1);
        // Ammo is moved on the same frame the rocket reappears, not at the end of the reload: 20
        // go into the empty tube and the reserve drops from 50 to 30.
        if (shown_at < 0 && r.rocket->active_self()) {
            shown_at = f;
            EXPECT_EQ(r.currentammo, 20);
            EXPECT_EQ(r.ammo, 30);
        }
        if (!r.isreloading) done_at = f;
    }
    // A fifth of the 0.6 s reload is 0.12 s, about frame 7, and the end falls near frame 36. The
    // margin of two and a half frames absorbs rounding to whole frames at the start and the end.
    EXPECT_NEAR(shown_at * kDt, 0.2f * 0.6f, 2.5f * kDt);
    EXPECT_NEAR(done_at * kDt, 0.6f, 2.5f * kDt);
    EXPECT_TRUE(rig().canswitch);
    EXPECT_TRUE(body->canclimb);
    EXPECT_TRUE(r.canaim);
    // The rig keeps its own count of each weapon's reserve, which must agree with the gun's after
    // a reload.
    EXPECT_EQ(rig().reserve_of(rig().current_weapon()), 30);
}

TEST_F(RpgTest, AReloadWithAShortReserveLoadsWhatIsLeft) {
    RPG& r = ready_family();
    r.currentammo = 1;
    r.ammo = 3;
    shoot(r);
    // Gets past the 0.1 s fire clip, so that the reload has begun before the wait for it to
    // finish.
    wait_for(0.15f);
    until_idle(r);
    EXPECT_EQ(r.currentammo, 3);
    EXPECT_EQ(r.ammo, 0);
}

TEST_F(RpgTest, ThereIsNoReloadButton) {
    RPG& r = ready_family();
    // A partly used clip, 5 of 20, is the case where a reload button would act. Here only an empty
    // tube starts a reload.
    r.currentammo = 5;
    script->hold("Reload");
    frames(10);
    EXPECT_FALSE(r.isreloading);
    EXPECT_EQ(r.currentammo, 5);
}

TEST_F(RpgTest, HoldingAimZoomsAndReleasingItZoomsOut) {
    RPG& r = ready_family();
    script->hold("Aim");
    frames(1);
    // The field-of-view targets switch on the first frame, while the model eases to its pose. That
    // is why the position is checked only after 120 frames, or two seconds.
    EXPECT_EQ(r.weaponnextfield, r.weaponaimFOV);
    EXPECT_EQ(r.nextField, r.aimFOV);
    frames(120);
    EXPECT_LT(glm::distance(r.transform().local_position(), r.aimposition), 1e-4f);
    EXPECT_FALSE(aim_shown()) << "the crosshair hides while aiming";
    script->release("Aim");
    frames(1);
    EXPECT_EQ(r.weaponnextfield, r.weaponnormalFOV);
    EXPECT_EQ(r.nextField, r.normalFOV);
    frames(120);
    EXPECT_LT(glm::distance(r.transform().local_position(), r.normalposition), 1e-4f);
    EXPECT_TRUE(aim_shown());
}

TEST_F(RpgTest, AnAimTogglePressKeepsNoZoomOnceAimIsReleased) {
    RPG& r = ready_family();
    script->tap("Aim");
    frames(1);
    EXPECT_EQ(r.a, 1);  // the toggle counted the press ...
    EXPECT_EQ(r.weaponnextfield, r.weaponaimFOV);
    frames(1);  // ... but with Aim released the hold step zooms out
    EXPECT_FALSE(r.selected);
    EXPECT_EQ(r.weaponnextfield, r.weaponnormalFOV);
    EXPECT_EQ(r.nextField, r.normalFOV);
    frames(5);
    EXPECT_EQ(r.weaponnextfield, r.weaponnormalFOV);
    // A trigger frame runs the zoomed switch, and the next frame zooms out again.
    script->tap("Fire1");
    frames(1);
    script->release("Fire1");
    frames(1);
    EXPECT_EQ(r.weaponnextfield, r.weaponnormalFOV);
}

TEST_F(RpgTest, RunningBlocksTheTriggerWithoutEndingTheSprintAndReachesTheRunPose) {
    RPG& r = ready_family();
    body->running = true;
    script->hold("Fire1");
    // Two seconds of sprint with the trigger down: long enough for the model to settle in the run
    // pose, and for many shots if the trigger were not blocked.
    frames(120);
    EXPECT_EQ(r.currentammo, 20);
    EXPECT_TRUE(body->running) << "firing does not end the sprint";
    EXPECT_FALSE(r.canfire);
    EXPECT_TRUE(r.canaim);
    EXPECT_LT(glm::distance(r.transform().local_position(), r.runposition), 1e-4f);
    EXPECT_FLOAT_EQ(r.wantedrotation.x, r.runXrotation);
    script->release("Fire1");
    body->running = false;
    script->tap("Fire1");
    frames(1);
    // The first frame after the sprint already fires, although the model has had no time to leave
    // the run pose.
    EXPECT_EQ(r.currentammo, 19);
}

TEST_F(RpgTest, TheAimAssistRequestDoesNotFire) {
    RPG& r = ready_family();
    // Disabled so that the request set by hand on the next line is what the launcher sees during
    // the ten frames.
    built.auto_fire->set_enabled(false);
    built.auto_fire->fire = true;
    frames(10);
    EXPECT_EQ(r.currentammo, 20);
}

TEST_F(RpgTest, AReloadCutShortByASwitchAwayStartsOverOnReturn) {
    RPG& r = ready_family();
    r.currentammo = 1;
    r.ammo = 50;
    shoot(r);
    for (int i = 0; i < 30 && !r.isreloading; ++i)
        frames(1);
    ASSERT_TRUE(r.isreloading);
    ASSERT_EQ(r.currentammo, 0);
    weapon(kGun).set_active(false);  // put away before the rocket goes in
    frames(1);
    EXPECT_TRUE(r.isreloading) << "the flag survives the switch";
    EXPECT_TRUE(rig().canswitch) << "the rig is not left blocked";
    EXPECT_TRUE(body->canclimb);
    // A second is longer than the whole 0.6 s reload. A reload that ran on while the gun was put
    // away would have finished by now and cleared the flag.
    frames(60);
    weapon(kGun).set_active(true);
    frames(1);
    EXPECT_TRUE(r.isreloading);
    // The gun was reactivated directly and not through the rig, so the test sends the message
    // itself.
    weapon(kGun).send_message("doNormal");
    frames(1);
    EXPECT_TRUE(r.isreloading);
    // The second sound shows the reload began again from the start and did not resume where it was
    // cut.
    EXPECT_EQ(count_played("reload"), 2);
    until_idle(r);
    EXPECT_FALSE(r.isreloading);
    EXPECT_EQ(r.currentammo, 20);
    EXPECT_EQ(r.ammo, 30);
    EXPECT_TRUE(r.rocket->active_self());
}

TEST_F(RpgTest, ASwitchAwayAfterTheRocketWentInDoesNotChargeTheReserveTwice) {
    RPG& r = ready_family();
    r.currentammo = 1;
    r.ammo = 50;
    shoot(r);
    for (int i = 0; i < 30 && !r.isreloading; ++i)
        frames(1);
    ASSERT_TRUE(r.isreloading);
    // Stops inside the window between loading, at about 0.12 s, and the end of the reload at 0.6
    // s. Only there is the ammo already moved while the flag is still up.
    for (int i = 0; i < 120 && r.currentammo == 0; ++i)
        frames(1);
    ASSERT_EQ(r.currentammo, 20) << "loaded, reload not yet over";
    ASSERT_TRUE(r.isreloading);
    weapon(kGun).set_active(false);
    frames(30);
    weapon(kGun).set_active(true);
    weapon(kGun).send_message("doNormal");
    frames(1);
    until_idle(r);
    EXPECT_FALSE(r.isreloading);
    EXPECT_EQ(r.currentammo, 20);
    // The first pass took the reserve from 50 to 30. Charging another 20 on the restart would
    // leave 10.
    EXPECT_EQ(r.ammo, 30) << "one clip's worth taken from the reserve, not two";
    EXPECT_TRUE(r.canaim);
}

TEST_F(RpgTest, ADryLauncherClicksOnceWhileTheTriggerIsHeld) {
    RPG& r = ready_family();
    r.currentammo = 0;
    r.ammo = 0;
    script->hold("Fire1");
    // Twenty frames are 0.33 s: the 0.2 s click plays at once and again when it ends, and a third
    // would need 0.4 s.
    frames(20);
    EXPECT_EQ(count_played("dry"), 2);  // the 0.2 s click, repeated when it ends
    EXPECT_FALSE(r.canfire);
    EXPECT_FALSE(aim_shown());
}

// A reserve that arrives in the very frame the dry click starts (flag just cleared) loads.
TEST_F(RpgTest, AReserveArrivingAsTheDryClickStartsIsLoaded) {
    RPG& r = ready_family();
    r.currentammo = 0;
    r.ammo = 0;
    script->hold("Fire1");
    frames(1);
    ASSERT_FALSE(r.canreload) << "the click just started";
    // The trigger stays held across the pickup, so the same frame could either shoot or reload.
    // The reload must win, since the tube is still empty.
    r.pickAmmo(5);
    frames(1);
    EXPECT_TRUE(r.isreloading);
    EXPECT_EQ(r.currentammo, 0) << "no rocket from an empty tube";
    script->release("Fire1");
    until_idle(r);
    EXPECT_EQ(r.currentammo, 5);
    EXPECT_EQ(r.ammo, 0);
}

// ---- The rocket on its own ----

class RpgRocketFlightTest : public EngineTest {
  protected:
    // With no rotation set the rocket flies along +Z, towards the walls. Radius, mask and lifetime
    // keep their defaults unless a test changes them, and the empty Boom template leaves an object
    // that can be found by name where the rocket burst.
    RocketFlight& rocket(glm::vec3 at, float speed) {
        GameObject& go = scene().create("Rocket");
        go.transform().set_position(at);
        auto& flight = go.add_component<RocketFlight>();
        flight.speed = speed;
        flight.explosion = Prefab("Boom", [](GameObject&) {});
        return flight;
    }
    // The z given is the centre of the wall, so the face the rocket meets lies half the thickness
    // nearer.
    GameObject& wall(float z, float thickness, int layer = kDefaultLayer, bool trigger = false) {
        GameObject& go = scene().create("Wall");
        go.set_layer(layer);
        go.transform().set_position({0, 0, z});
        auto& box = go.add_component<BoxCollider>();
        box.set_size({4, 4, thickness});
        box.set_trigger(trigger);
        return go;
    }
};

TEST_F(RpgRocketFlightTest, AFastRocketStopsAtAThinWallInsteadOfPassingIt) {
    wall(5.0f, 0.05f);
    RocketFlight& r = rocket({0, 0, 0}, 400.0f);  // 8 units per fixed step
    const float radius = r.radius;                // the rocket is gone once it has hit
    // Taken before any frame runs: after the hit, r refers to a destroyed component and only the
    // Ref may be asked.
    Ref<GameObject> go = r.game_object();
    frames(3);
    EXPECT_FALSE(go);
    GameObject* boom = scene().find("Boom(Clone)");
    ASSERT_NE(boom, nullptr);
    // The near face is at 5 - 0.025 = 4.975, and the rocket's centre stops one radius before it.
    // Testing only the end of each step would miss the wall, as the first step jumps from 0 to 8.
    EXPECT_NEAR(boom->transform().position().z, 5.0f - 0.025f - radius, 0.05f);
}

TEST_F(RpgRocketFlightTest, MaskedLayersAndTriggersAreFlownThrough) {
    wall(3.0f, 0.2f, kPlayerLayer);
    // This wall is on a layer the mask includes, so only its being a trigger lets the rocket
    // through. The nearer one is solid and is passed only because of its layer.
    wall(6.0f, 0.2f, kDefaultLayer, true);
    RocketFlight& r = rocket({0, 0, 0}, 20.0f);
    r.mask = kDefaultRaycastLayers & ~layer_bit(kPlayerLayer);
    r.lifetime = 10.0f;
    Ref<GameObject> go = r.game_object();
    frames(60);
    ASSERT_TRUE(go);
    // One second at 20 units per second covers about 20 units, so 15 is well beyond both walls.
    // The lifetime of 10 s keeps the rocket from bursting on its own first.
    EXPECT_GT(go->transform().position().z, 15.0f);
}

TEST_F(RpgRocketFlightTest, BadSettingsAreLoggedAndDoNoHarm) {
    // Every ordered comparison with NaN is false, so a test such as speed < 0 would let it
    // through. The settings need a check that catches NaN as well as negative values.
    RocketFlight& r = rocket({0, 0, 0}, std::nanf(""));
    r.radius = -1.0f;
    r.lifetime = std::nanf("");
    Ref<GameObject> go = r.game_object();
    frames(2);
    EXPECT_TRUE(logged("bad speed"));
    EXPECT_TRUE(logged("bad radius"));
    EXPECT_TRUE(logged("bad lifetime"));
    EXPECT_FALSE(go) << "exploded at once";
    EXPECT_NE(scene().find("Boom(Clone)"), nullptr);
}

}  // namespace

}  // namespace sp::test
