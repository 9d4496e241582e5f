// The sniper rifle: its scene parts, the HUD button swap while it is held, hold-to-zoom and
// the auto-fire arming, the 2 s block after a shot, the hand cycling after a shot and a
// reload, recoil and the zoom, dry fire, the crosshair, and the guards against timed calls
// that run while the gun is put away.
#include "weapons/sniper.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "scenes/guns/sniper_parts.h"
#include "scenes/hud/ui_factory.h"
#include "weapons_fixture.h"

namespace sp::test {

namespace {

// Index of the gun slot that build_sniper refits. The catalogue entry, weapon(), gun() and the
// rig's selecweapon() are all addressed with it, so these calls must keep using the same constant.
constexpr int kSniper = 15;  // the first special gun
constexpr int kRifle = 5;    // the rifle of the loadout
// Together with kCycleClip this makes the 0.5 s fire clip that SetUp puts into the catalogue. The
// parts test expects the clip to come back divided at exactly these two lengths, and other tests
// derive their waits from them, so changing one value moves those timings too.
constexpr float kShotClip = 0.2f;
constexpr float kCycleClip = 0.3f;

// Every widget gets the same anchor and size, which leaves the anchored position as what tells two
// of them apart. The button swap test depends on that when it compares positions.
GameObject& hud_widget(Scene& scene, const char* name, GameObject& parent, glm::vec2 at) {
    GameObject& go = scene.create(name, &parent);
    auto& rect = go.add_component<RectTransform>();
    rect.set_fixed(ui_anchor::kBottomRight, {100, 100}, at);
    return go;
}

// A test either calls build_sniper itself, when it needs to act before the gun is selected, or
// calls ready_sniper, which builds, selects and waits. Until one of them has run, scope is empty
// and the button pointers are null. The scene creates and keeps the buttons; the pointers here
// just refer to them.
class SniperTest : public WeaponsTest {
  protected:
    Ref<sniper> scope;
    GameObject* zoom = nullptr;
    GameObject* previous_zoom = nullptr;
    GameObject* autoshoot_button = nullptr;

    // Edits the catalogue but builds nothing, so a test can still change a preference first, as
    // the button swap test does with AutoShoot. The clip size of 5 set here is what later
    // expectations count from: 4 after one shot, 5 after a reload.
    void SetUp() override {
        WeaponsTest::SetUp();
        loadout(0, 0, 0, 0);
        // The rig builds a core gun there; build_sniper swaps the sniper in once the HUD
        // buttons it hooks exist.
        GunData& data = catalogue.guns[kSniper];
        data.fire_clip = kShotClip + kCycleClip;  // the parts split it into shot and cycling
        data.clip = 5;
    }

    // The rig with the sniper on its first special gun instead of the core gun, and the HUD
    // buttons it swaps.
    void build_sniper() {
        // The lambda is handed to the base build so that the buttons and the sniper are put in as
        // part of it. The order inside matters: the buttons must exist before add_sniper_parts
        // looks for them to hook.
        build([this] {
            GameObject& hud = *scene().find("HUD");
            GameObject& group = scene().create("FireButtons", &hud);
            zoom = &hud_widget(scene(), "AimButton", group, {-170, 10});
            previous_zoom = &hud_widget(scene(), "PreviousZoomButton", group, {-170, 130});
            // This one hangs directly under the HUD, while the two zoom buttons sit in the group.
            // The parts test then checks that the new zoom-fire button ends up beside the
            // AimButton, in that same group.
            autoshoot_button = &hud_widget(scene(), "AutoShootButton", hud, {-300, 300});
            GameObject& go = weapon(kSniper);
            genericShooter& core = gun(kSniper);
            auto& s = go.add_component<sniper>();
            // For a moment both components sit on the object. copy_setup reads the core gun, so
            // the core gun may be destroyed only after the copy has been made.
            copy_setup(core, s);
            add_sniper_parts(scene(), go, s, catalogue.guns[kSniper]);
            scene().destroy(core);
            // The slot must point at the sniper from here on, because the core gun that the rig
            // built for it has just been destroyed.
            built.guns[kSniper] = s;
            scope = s;
        });
    }
    // The sniper in hand and idle.
    sniper& ready_sniper() {
        build_sniper();
        wait_for(0.55f);  // past the rig's own start-up switch
        rig().selecweapon(kSniper);
        until_ready(kSniper);
        return *scope;
    }
    // Three conditions are needed because no single one covers the whole action: between the fire
    // clip and the hand cycling no clip plays, yet in_shot() still holds. Reaching the frame limit
    // is not reported as a failure, so the assertions after the call have to catch a gun that is
    // stuck.
    void until_idle(sniper& s, int limit = 240) {
        for (int i = 0; i < limit && (s.isreloading || s.in_shot() || s.clip_playing()); ++i)
            frames(1);
    }
    int autoshoot() { return engine.prefs().get_int(keys::AutoShoot); }
    // Counts the casings that are visible now. Shells from earlier shots may still be lying
    // around, so tests compare the count before and after a shot instead of expecting an absolute
    // number.
    int casings() {
        int n = 0;
        for (const auto& object : scene().objects())
            if (!object->destroying() && object->active_in_hierarchy() &&
                object->name() == "Shell(Clone)")
                ++n;
        return n;
    }
    bool playing(sniper& s, const std::string& clip) { return s.weaponanim->is_playing(clip); }
    // The camera's accumulated kick, not the kick of the last shot; tests take the difference
    // around a shot.
    float kicked() { return camera->get_component<shooter::CameraRecoil>()->total(); }
    // Holds Fire1 for one frame.
    void one_trigger_frame() {
        script->hold("Fire1");
        frames(1);
        script->release("Fire1");
    }
};

TEST_F(SniperTest, PartsSplitTheShotCycleAndHookTheHudButtons) {
    build_sniper();
    sniper& s = *scope;
    const auto* clips = weapon(kSniper).get_component<Animation>();
    EXPECT_NEAR(clips->clip_length(s.fireAnim), kShotClip, 1e-5f);
    EXPECT_NEAR(clips->clip_length(s.ejectshellAnim), kCycleClip, 1e-5f);
    EXPECT_TRUE(s.useshellejection);
    EXPECT_GT(s.speed, 0.0f) << "a new sniper's poses stand still; the scene gives them a speed";
    EXPECT_EQ(s.zoombtn.get(), zoom);
    EXPECT_EQ(s.previous_zoombtn.get(), previous_zoom);
    EXPECT_EQ(s.autoshootbtn.get(), autoshoot_button);
    ASSERT_TRUE(s.zoomfirebtn);
    EXPECT_EQ(s.zoomfirebtn->name(), "ZoomFireButton");
    EXPECT_EQ(s.zoomfirebtn->transform().parent(), zoom->transform().parent());
    EXPECT_FALSE(s.zoomfirebtn->active_self()) << "hidden until a sniper is held";

    // A second sniper shares the button.
    GameObject& other = scene().create("OtherSniper");
    // Inactive before the component is added, so that the parts can be attached without this
    // second gun acting as a held one and swapping the buttons.
    other.set_active(false);
    auto& second = other.add_component<sniper>();
    add_sniper_parts(scene(), other, second, catalogue.guns[kSniper]);
    EXPECT_EQ(second.zoomfirebtn, s.zoomfirebtn);
}

// No rig is built here, so the scene has no HUD, and the bare object has no Animation component.
// Both lookups in add_sniper_parts come back empty; it has to log each and leave the button
// references unset.
TEST_F(SniperTest, PartsWithoutHudOrClipPlayerLogAndStillBuild) {
    GameObject& bare = scene().create("BareSniper");
    bare.set_active(false);
    auto& s = bare.add_component<sniper>();
    // Read before the parts are added, so these are the component's own defaults. The speed of 0
    // is the value that the parts replace in the test above, and the recoil of 5 is the hip value
    // that the recoil tests multiply.
    EXPECT_EQ(s.speed, 0.0f);
    EXPECT_EQ(s.recoil, 5.0f);
    add_sniper_parts(scene(), bare, s, catalogue.guns[kSniper]);
    EXPECT_TRUE(logged("no clip player"));
    EXPECT_TRUE(logged("no \"HUD\""));
    EXPECT_FALSE(s.zoombtn);
    EXPECT_FALSE(s.zoomfirebtn);
    bare.set_active(true);  // swaps nothing, breaks nothing
    frames(2);
    bare.set_active(false);
}

TEST_F(SniperTest, HoldingItSwapsTheButtonsAndClearsAutoShootUntilPutAway) {
    engine.prefs().set_int(keys::AutoShoot, 1);  // the player's setting
    build_sniper();
    wait_for(0.55f);
    GameObject& zoomfire = *scope->zoomfirebtn;
    auto* fire_rect = zoomfire.get_component<RectTransform>();
    ASSERT_TRUE(fire_rect);
    // Taken before the sniper is first held, since selecting it moves the button. Afterwards
    // btnpos must hold this position, while the button itself stands where the AimButton was made,
    // at (-170, 10).
    const glm::vec2 made_at = fire_rect->anchored_position;
    EXPECT_EQ(autoshoot(), 1) << "a sniper that was never held leaves the setting";

    rig().selecweapon(kSniper);
    frames(1);
    sniper& s = *scope;
    EXPECT_FALSE(zoom->active_self());
    EXPECT_FALSE(previous_zoom->active_self());
    EXPECT_FALSE(autoshoot_button->active_self());
    EXPECT_TRUE(zoomfire.active_self());
    EXPECT_EQ(glm::vec2(s.btnpos), made_at);
    EXPECT_EQ(fire_rect->anchored_position,
              zoom->get_component<RectTransform>()->anchored_position);
    EXPECT_TRUE(director->issniper);
    EXPECT_EQ(autoshoot(), 0);

    rig().selecweapon(kRifle);
    frames(1);
    EXPECT_TRUE(zoom->active_self());
    EXPECT_TRUE(previous_zoom->active_self());
    EXPECT_TRUE(autoshoot_button->active_self());
    EXPECT_FALSE(zoomfire.active_self());
    EXPECT_FALSE(director->issniper);
    EXPECT_EQ(autoshoot(), 0) << "the setting stays off after the sniper is put away";
}

// Holding the zoom-fire input zooms without firing; held 0.5 s it arms auto fire, which fires
// once the view's centre is on a bot, and that shot ends the zoom although it is still held.
TEST_F(SniperTest, HoldToZoomArmsAutoFireOnlyAfterHalfASecond) {
    // The two holds lie on either side of the 0.5 s threshold. 0.4 s must zoom without arming; 0.6
    // s leaves 0.1 s after arming for the single shot to happen while the input is still down.
    struct Case {
        float hold;
        int shots;
    };
    sniper& s = ready_sniper();
    for (const Case c : {Case{0.4f, 0}, Case{0.6f, 1}}) {
        SCOPED_TRACE(c.hold);
        GameObject& bot = target_box(10.0f);
        frames(1);
        const int clip = s.currentammo;
        bool armed = false;
        bool zoomed = false;
        bool zoom_ended_while_held = false;
        script->hold("Aim1");
        // Rounds up to whole frames, with a small allowance so that float noise does not add one:
        // a quotient of 24.0001 becomes 23.9991 and gives 24 frames instead of 25.
        const int hold_frames = static_cast<int>(std::ceil(c.hold / kDt - 1e-3f));
        for (int f = 0; f < hold_frames; ++f) {
            const int before = s.currentammo;
            frames(1);
            // Latched on each frame because the arming is short-lived: the shot clears it again,
            // so a single look after the loop would miss it.
            armed = armed || autoshoot() == 1;
            zoomed = zoomed || (s.zoomfire && s.weaponnextfield == s.weaponaimFOV);
            if (s.currentammo < before) {
                EXPECT_EQ(autoshoot(), 0) << "the shot clears the arming";
                EXPECT_FALSE(s.zoomfirebtn->active_self());
            }
            // The input is released only after this loop, so a zoom found ended here was ended by
            // the shot and not by letting go.
            if (s.currentammo < clip && !s.zoomfire) zoom_ended_while_held = true;
        }
        EXPECT_TRUE(zoomed);
        EXPECT_EQ(clip - s.currentammo, c.shots) << "the zoom itself never fires";
        script->release("Aim1");
        // With the bot gone there is nothing left to aim at, so the clip count must stay as it was
        // through the frames that follow.
        bot.set_active(false);
        // Watching goes on after the release because a hold timer started with the press would run
        // out at 0.5 s, which is after the 0.4 s hold has ended. That late expiry must not arm
        // anything.
        for (int f = 0; f < 150; ++f) {
            frames(1);
            armed = armed || autoshoot() == 1;
        }
        EXPECT_EQ(clip - s.currentammo, c.shots);
        EXPECT_EQ(armed, c.shots > 0);
        EXPECT_EQ(zoom_ended_while_held, c.shots > 0);
        EXPECT_FALSE(s.zoomfire);
        EXPECT_EQ(s.weaponnextfield, s.weaponnormalFOV);
    }
    EXPECT_TRUE(logged("Done"));
    EXPECT_TRUE(logged("Wapis"));
    EXPECT_TRUE(logged("<color=red>false</color>"));
}

TEST_F(SniperTest, AfterAShotTheZoomFireButtonHidesAndZoomIsRefusedForTwoSeconds) {
    sniper& s = ready_sniper();
    ASSERT_TRUE(s.zoomfirebtn->active_self());
    one_trigger_frame();
    EXPECT_EQ(s.currentammo, 4);
    EXPECT_FALSE(s.zoomfirebtn->active_self());
    EXPECT_FALSE(s.zoom_allowed());
    // Held from inside the block to the end of the test. The zoom expected at the bottom therefore
    // has to start from an input that was already down, without a fresh press.
    script->hold("Aim1");
    // Checks each frame of the first 1.9 s, so a brief flicker of the button or the zoom is caught
    // too. The 0.15 s wait that follows brings the total to about 2.05 s, just past the end of the
    // block.
    for (int f = 0; f < static_cast<int>(1.9f / kDt); ++f) {
        frames(1);
        ASSERT_FALSE(s.zoomfire) << "frame " << f;
        ASSERT_FALSE(s.zoomfirebtn->active_self()) << "frame " << f;
    }
    wait_for(0.15f);
    EXPECT_TRUE(s.zoom_allowed());
    EXPECT_TRUE(s.zoomfirebtn->active_self());
    EXPECT_TRUE(s.zoomfire);
    EXPECT_EQ(s.weaponnextfield, s.weaponaimFOV);
}

// The block is renewed by each frame with the trigger down. Counted from the first frame it would
// end at 2.0 s, which is 0.5 s after the release; the checks at about 3.4 s and 3.6 s show that it
// ends 2 s after the last one instead.
TEST_F(SniperTest, HeldTriggerKeepsTheBlockTwoSecondsPastTheLastTriggerFrame) {
    sniper& s = ready_sniper();
    script->hold("Fire1");
    wait_for(1.5f);  // a few shots, the button hidden all along
    EXPECT_FALSE(s.zoomfirebtn->active_self());
    script->release("Fire1");
    wait_for(1.9f);
    EXPECT_FALSE(s.zoomfirebtn->active_self()) << "3.4 s after the first trigger frame";
    wait_for(0.2f);
    EXPECT_TRUE(s.zoomfirebtn->active_self());
}

TEST_F(SniperTest, HeldTriggerFiresOncePerShotAndHandCycling) {
    sniper& s = ready_sniper();
    std::vector<int> shots;
    script->hold("Fire1");
    for (int f = 0; f < 60; ++f) {
        // A shot is recognised by the clip count falling across one frame, which also gives the
        // frame it happened in.
        const int before = s.currentammo;
        frames(1);
        if (s.currentammo < before) shots.push_back(f);
    }
    script->release("Fire1");
    ASSERT_EQ(shots.size(), 2u) << "one shot per 0.5 s cycle";
    // A lower bound only: the second shot must not come before the fire clip and the hand cycling
    // have both run. The one frame of slack absorbs rounding to whole frames.
    EXPECT_GE(shots[1] - shots[0], static_cast<int>((kShotClip + kCycleClip) / kDt) - 1);
}

// A shot is the fire clip, then the hand cycling the bolt (with the draw sound); the last
// cartridge goes without it and the reload follows.
TEST_F(SniperTest, ShotCyclesTheBoltUnlessItWasTheLastCartridge) {
    struct Case {
        int clip;
        bool cycles;
    };
    sniper& s = ready_sniper();
    for (const Case c : {Case{5, true}, Case{1, false}}) {
        SCOPED_TRACE(c.clip);
        // The second pass follows directly on the first, so the earlier shot has to be over before
        // the clip is overwritten, or the trigger frame would not fire.
        until_idle(s);
        frames(1);
        // Set directly to reach the last cartridge without firing four shots: 1 drops to 0, which
        // is the case that skips the hand cycling and goes to the reload.
        s.currentammo = c.clip;
        const int ready_sounds = count_played("ready");
        const int casings_before = casings();
        const float kick_before = kicked();
        one_trigger_frame();
        EXPECT_EQ(s.currentammo, c.clip - 1);
        EXPECT_TRUE(playing(s, s.fireAnim));
        // The kick of one shot is the recoil times the frame time times 20. The recoil is 5 in
        // both passes, since nothing zooms in between.
        EXPECT_NEAR(kicked() - kick_before, 5.0f * kDt * 20.0f, 1e-3f) << "recoil 5 at the hip";
        for (int i = 0; i < 60 && playing(s, s.fireAnim); ++i)
            frames(1);
        // The hand cycling starts one frame after the fire clip has ended, so checking without
        // this extra frame would find neither clip playing.
        frames(1);
        EXPECT_EQ(playing(s, s.ejectshellAnim), c.cycles);
        EXPECT_EQ(count_played("ready") - ready_sounds, c.cycles ? 1 : 0);
        EXPECT_EQ(s.isreloading, !c.cycles) << "an empty clip reloads after the shot";
        wait_for(kCycleClip);
        EXPECT_EQ(casings() - casings_before, c.cycles ? 1 : 0) << "the bolt ejects the casing";
    }
}

TEST_F(SniperTest, ReloadFillsTheClipThenCyclesTheBoltBeforeTheGunIsReady) {
    sniper& s = ready_sniper();
    s.currentammo = 2;
    s.ammo = 10;
    // Switched on so that the reload has something to clear; with the setting already at 0 the
    // check below would prove nothing.
    engine.prefs().set_int(keys::AutoShoot, 1);
    script->tap("Reload");
    frames(1);
    EXPECT_TRUE(s.isreloading);
    EXPECT_EQ(autoshoot(), 0);
    EXPECT_FALSE(rig().canswitch);
    EXPECT_FALSE(body->canclimb);
    EXPECT_FALSE(s.clipShell->active_self());
    wait_for(0.32f);
    EXPECT_EQ(s.currentammo, 5);
    // The 2 rounds in the clip are not credited: a full 5 are taken from the reserve of 10,
    // leaving 5. Topping up would have taken 3 and left 7.
    EXPECT_EQ(s.ammo, 5) << "rounds left in the clip are lost";
    const int ready_sounds = count_played("ready");
    wait_for(0.3f);
    EXPECT_TRUE(playing(s, s.ejectshellAnim));
    EXPECT_TRUE(s.isreloading) << "the bolt cycles before the gun is ready";
    EXPECT_FALSE(rig().canswitch);
    EXPECT_EQ(count_played("ready") - ready_sounds, 1);
    until_idle(s);
    EXPECT_FALSE(s.isreloading);
    EXPECT_TRUE(s.canaim);
    EXPECT_TRUE(rig().canswitch);
    EXPECT_TRUE(body->canclimb);

    // A refused reload still clears the arming.
    one_trigger_frame();
    engine.prefs().set_int(keys::AutoShoot, 1);
    s.reload();
    EXPECT_FALSE(s.isreloading);
    EXPECT_EQ(autoshoot(), 0);
}

// Zoomed by the toggle 1; out by the toggle 3; a hip shot's re-applied aim state 5; out by a
// reload 0. The camera kick of each shot uses the value before it.
TEST_F(SniperTest, RecoilFollowsTheZoom) {
    sniper& s = ready_sniper();
    script->tap("Aim");
    frames(2);
    // The flag reads the other way round from what one might expect: false while zoomed, true at
    // the hip.
    EXPECT_FALSE(s.selected);
    EXPECT_EQ(s.recoil, 1.0f);
    EXPECT_EQ(s.weaponnextfield, s.weaponaimFOV);
    float before = kicked();
    one_trigger_frame();
    EXPECT_NEAR(kicked() - before, 1.0f * kDt * 20.0f, 1e-3f);
    EXPECT_EQ(s.recoil, 1.0f) << "firing zoomed keeps the zoom";
    until_idle(s);
    frames(1);

    script->tap("Aim");
    frames(2);
    EXPECT_TRUE(s.selected);
    EXPECT_EQ(s.recoil, 3.0f);
    EXPECT_EQ(s.inaccuracy, s.spreadNormal);
    EXPECT_EQ(s.weaponnextfield, s.weaponnormalFOV);
    EXPECT_TRUE(logged(sniper::kBackLine));
    before = kicked();
    one_trigger_frame();
    // Shows the order inside a shot: the kick still uses the 3 left by zooming out, and only then
    // does the re-applied aim state raise the recoil to 5 for the next shot.
    EXPECT_NEAR(kicked() - before, 3.0f * kDt * 20.0f, 1e-3f);
    EXPECT_EQ(s.recoil, 5.0f);
    until_idle(s);
    frames(1);

    script->tap("Aim");
    frames(2);
    ASSERT_FALSE(s.selected);
    // The reload needs room in the clip to start. It also has to bring the gun out of the zoom,
    // which is why selected must be true again below.
    s.currentammo = 2;
    script->tap("Reload");
    frames(1);
    EXPECT_TRUE(s.isreloading);
    EXPECT_TRUE(s.selected);
    EXPECT_EQ(s.recoil, 0.0f);
}

TEST_F(SniperTest, FieldsOfViewBlendAtTenTimesTheFrameTime) {
    sniper& s = ready_sniper();
    Camera& main = *camera->get_component<Camera>();
    // Both cameras start away from their targets so that one frame's movement can be measured.
    // Each covers a share of the remaining distance equal to ten times the frame time: a frame of
    // 0.02 s would take the main camera from 65 to 61.
    main.set_field_of_view(65.0f);
    s.weaponcamera->set_field_of_view(32.0f);
    s.nextField = 45.0f;
    s.weaponnextfield = 20.0f;
    frames(1);
    EXPECT_NEAR(main.field_of_view(), 65.0f + (45.0f - 65.0f) * 10.0f * kDt, 1e-3f);
    EXPECT_NEAR(s.weaponcamera->field_of_view(), 32.0f + (20.0f - 32.0f) * 10.0f * kDt, 1e-3f);
}

TEST_F(SniperTest, DryFireClicksWhileHeldAndAReserveLoadsAfterRelease) {
    sniper& s = ready_sniper();
    s.currentammo = 0;
    s.ammo = 0;
    script->hold("Fire1");
    wait_for(0.5f);
    EXPECT_GE(count_played("dry"), 2) << "the click repeats at its length";
    EXPECT_FALSE(s.canfire);
    script->release("Fire1");
    frames(1);
    EXPECT_TRUE(s.canreload);
    // No reload is requested here; the reserve arriving on an empty clip has to start one by
    // itself on the next frame.
    s.pickAmmo(10);
    frames(1);
    EXPECT_TRUE(s.isreloading);
}

// The frame of a dry click refuses reloads; a reserve arriving then must still load.
TEST_F(SniperTest, AReserveArrivingRightAfterADryClickLoadsWithTheTriggerHeld) {
    sniper& s = ready_sniper();
    s.currentammo = 0;
    s.ammo = 0;
    script->hold("Fire1");
    // Steps until the frame in which the click has just cleared canreload, because the reserve
    // must arrive in exactly that state. The limit stops an endless loop, and the assertion below
    // reports it.
    for (int f = 0; f < 120 && s.canreload; ++f)
        frames(1);
    ASSERT_FALSE(s.canreload) << "the click frame";
    s.pickAmmo(10);
    frames(1);
    EXPECT_TRUE(s.isreloading);
    // Released before the reload completes, so that no loaded round is fired and the 5 in the clip
    // and 5 in reserve can be counted.
    script->release("Fire1");
    until_idle(s);
    EXPECT_EQ(s.currentammo, 5);
    EXPECT_EQ(s.ammo, 5);
}

TEST_F(SniperTest, TriggerOnlyVibratesTheCrosshairAndLeavesTheRedOneAlone) {
    sniper& s = ready_sniper();
    auto* animator = built.aim->get_component<Animator>();
    ASSERT_TRUE(animator);
    built.auto_fire->set_enabled(false);  // keep its centre ray from clearing the request
    // Stands in for the aim assist finding a target: the gun has to fire on this request, with no
    // scripted trigger, while the detect state stays off.
    built.auto_fire->fire = true;
    built.auto_fire->autofireshoot = true;
    for (int f = 0; f < 8; ++f) {
        frames(1);
        EXPECT_FALSE(animator->get_bool("detect"));
        EXPECT_FALSE(animator->is_in_state("Detect"));
        EXPECT_FALSE(built.red_crosshair->active_self());
    }
    EXPECT_LT(s.currentammo, 5) << "the aim assist's request fires";
    EXPECT_TRUE(animator->is_in_state("Vibrate"));
}

// Timed calls keep running while the gun is put away: neither may reach the next gun.
TEST_F(SniperTest, PuttingItAwayMidHoldOrMidBlockTouchesNothingOfTheNextGun) {
    sniper& s = ready_sniper();
    script->hold("Aim1");
    // Short of the 0.5 s needed for arming, so that the timer is still pending when the rifle is
    // selected. The input stays down during the loop, and the setting must nevertheless remain 0.
    wait_for(0.3f);
    rig().selecweapon(kRifle);
    for (int f = 0; f < 60; ++f) {
        frames(1);
        ASSERT_EQ(autoshoot(), 0) << "frame " << f;
    }
    script->release("Aim1");

    rig().selecweapon(kSniper);
    until_ready(kSniper);
    one_trigger_frame();
    rig().selecweapon(kRifle);
    // Longer than the 2 s block, so it runs out while the rifle is held. The block itself has to
    // be lifted, yet the button has to stay hidden.
    wait_for(2.2f);
    EXPECT_TRUE(s.zoom_allowed());
    EXPECT_FALSE(s.zoomfirebtn->active_self()) << "the rifle is held";
}

// The fire clip ends a frame before the hand cycling starts; a reload asked for in that frame
// waits for the shot to finish.
TEST_F(SniperTest, ReloadIsRefusedBetweenTheFireClipAndTheHandCycling) {
    sniper& s = ready_sniper();
    s.currentammo = 3;
    one_trigger_frame();
    // Stops in the one frame between the two clips. The two assertions below confirm that it was
    // really hit, since the test would mean nothing at any other moment.
    for (int f = 0; f < 60 && s.clip_playing(); ++f)
        frames(1);
    ASSERT_TRUE(s.in_shot());
    ASSERT_FALSE(s.clip_playing());
    script->tap("Reload");
    frames(1);
    EXPECT_FALSE(s.isreloading);
    EXPECT_TRUE(playing(s, s.ejectshellAnim));
    until_idle(s);
    // The same request with 2 of 5 rounds in the clip is accepted once the gun is idle, so the
    // earlier refusal came from the unfinished shot and not from the ammunition.
    script->tap("Reload");
    frames(1);
    EXPECT_TRUE(s.isreloading);
    EXPECT_TRUE(playing(s, s.reloadAnim));
}

TEST_F(SniperTest, ShotRoutineNeverFiresFromAnEmptyClip) {
    sniper& s = ready_sniper();
    s.currentammo = 0;
    s.ammo = 0;
    const int shots = count_played("shot");
    // Started directly, past the checks that the trigger path makes, so the routine's own look at
    // the clip is what has to stop the shot.
    s.start_routine(s.setfire());
    EXPECT_EQ(s.currentammo, 0);
    EXPECT_EQ(count_played("shot"), shots);
    EXPECT_FALSE(playing(s, s.fireAnim));
}

}  // namespace

}  // namespace sp::test
