// The aim assist, auto fire and the kit player's enemy lock.
#include "engine/anim/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/util/mathf.h"
#include "kit/fpkit/view_look.h"
#include "weapons/RayForAiming.h"
#include "weapons_fixture.h"

namespace sp::test {

namespace {

// ---- AutoAiming, on the camera of the rig scene ----

class AutoAimingTest : public WeaponsTest {
  protected:
    // Looks the component up on each call and dereferences it unchecked, so the rig has to be
    // built first.
    AutoAiming& assist() { return *camera->get_component<AutoAiming>(); }

    // Steps frames until one of them ran a physics step.
    void one_fixed_step() {
        // Frames and physics steps run at their own rates, so a single frame may contain no step.
        // Waiting for the counter to move guarantees that the assist had a step in which to update
        // its lock.
        const uint64_t before = engine.time().fixed_step_count();
        while (engine.time().fixed_step_count() == before)
            frames(1);
    }
    // Drags the look by `delta` on frames until one of them ran a physics step.
    void look_on_a_fixed_step(glm::vec2 delta) {
        const uint64_t before = engine.time().fixed_step_count();
        while (engine.time().fixed_step_count() == before) {
            // The drag is sent again for each frame, so the frame that finally runs the physics
            // step is sure to carry look input too.
            script->drag(delta);
            frames(1);
        }
    }
};

TEST_F(AutoAimingTest, LocksAHitVolumeAheadAndSwingsTheViewOntoItInAboutTwoSeconds) {
    build();
    GameObject& box = target_box(10.0f);
    // 0.6 m aside at 10 m is about 3.4 degrees, a dot product of roughly 0.998 with the starting
    // view. The 0.9999 demanded below is therefore reached only by a real swing.
    box.transform().set_position(box.transform().position() + glm::vec3(0.6f, 0.0f, 0.0f));
    one_fixed_step();
    ASSERT_TRUE(assist().locked);
    EXPECT_EQ(assist().target.get(), &box);
    // x is the progress of the swing, gaining about 0.5 a second: near 0.5 after this second, and
    // at least 1 after 2.3 seconds in all.
    wait_for(1.0f);
    EXPECT_GT(assist().x, 0.3f);
    EXPECT_LT(assist().x, 0.7f);
    wait_for(1.3f);
    EXPECT_GE(assist().x, 1.0f);
    const glm::vec3 to_box =
        glm::normalize(box.transform().position() - camera->transform().position());
    EXPECT_GT(glm::dot(camera->transform().forward(), to_box), 0.9999f);
    // The weapon holder turns only about the vertical axis.
    const glm::vec3 holder = assist().weapons->transform().forward();
    EXPECT_NEAR(holder.y, 0.0f, 1e-4f);
    EXPECT_GT(holder.x, 0.01f);
}

TEST_F(AutoAimingTest, TheSwingGoesThroughTheViewsLookSoLookInputAndShotsStartFromIt) {
    engine.prefs().set_float(keys::Sensitivity, 0.1f);  // a degree per unit
    build();
    GameObject& box = target_box(10.0f);
    box.transform().set_position(box.transform().position() + glm::vec3(0.0f, 0.4f, 0.0f));
    one_fixed_step();
    ASSERT_TRUE(assist().locked);
    wait_for(2.3f);
    auto& look = *camera->get_component<fpkit::ViewLook>();
    // 0.4 m up at 10 m gives about 2.3 degrees. The drag of one unit adds one degree, so the look
    // must end near 3.3; a swing that bypassed ViewLook would let the pitch jump back to about 1.
    const float up = std::atan2(0.4f, 10.0f) * kRad2Deg;
    EXPECT_NEAR(look.pitch(), up, 0.05f);
    script->drag({0.0f, 1.0f});
    frames(1);
    EXPECT_FALSE(assist().locked);
    EXPECT_NEAR(look.pitch(), up + 1.0f, 0.05f) << "the look goes on from where the view was";
    EXPECT_NEAR(camera->transform().forward().y, std::sin((up + 1.0f) * kDeg2Rad), 1e-3f);
}

TEST_F(AutoAimingTest, AHitVolumeAtExactlyTheMinimumDistanceIsNotLocked) {
    build();
    // The limit is exclusive: a box at the minimum itself is refused, and one half a metre farther
    // is taken on the next step.
    assist().mindistance = 10.0f;
    GameObject& box = target_box(10.0f);
    one_fixed_step();
    EXPECT_FALSE(assist().locked);
    box.transform().set_position(box.transform().position() + glm::vec3(0, 0, 0.5f));
    one_fixed_step();
    EXPECT_TRUE(assist().locked);
}

TEST_F(AutoAimingTest, AnyLookInputDropsTheLockOnThatStep) {
    build();
    target_box(10.0f);
    one_fixed_step();
    ASSERT_TRUE(assist().locked);
    // The drag is tiny on purpose: there is no dead zone, so even 0.001 releases both the flag and
    // the target reference.
    look_on_a_fixed_step({0.0f, 0.001f});
    EXPECT_FALSE(assist().locked);
    EXPECT_FALSE(assist().target);
    one_fixed_step();
    EXPECT_TRUE(assist().locked) << "still ahead and no look input: locked again";
}

TEST_F(AutoAimingTest, NothingIsLockedWhenSwitchedOffOrNotAHitVolume) {
    build();
    GameObject& box = target_box(10.0f, kNpcsLayer, "Enemy");
    one_fixed_step();
    EXPECT_FALSE(assist().locked) << "not tagged HitBox";
    // With the right tag the box could now be locked, so the second refusal can come only from
    // isworking.
    box.set_tag("HitBox");
    assist().isworking = false;
    one_fixed_step();
    EXPECT_FALSE(assist().locked) << "not working";
}

// A bot as the bot layer builds one: an untagged movement capsule on the bots' layer that
// encloses the torso's hit volume, the head's hit volume above it.
struct BotProbeCase {
    const char* name;
    float side;             // metres the bot stands right of the view's line
    bool behind_wall;       // a 3 m wall of the world halfway
    bool bare_volume;       // a lone hit volume instead of a soldier
    const char* locked_on;  // hit volume expected, or nullptr for no lock
};

// GoogleTest prints the parameter of a failing case through this operator; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const BotProbeCase& c) {
    return os << c.name;
}

class AutoAimingBotTest : public AutoAimingTest, public testing::WithParamInterface<BotProbeCase> {
  protected:
    // Builds the bot from its feet up. The capsule spans 0 to 1.5 m, the torso volume 0.6 to 1.35
    // m and the head 1.5 to 1.82 m. Straight ahead, the capsule's front lies 0.35 m before the
    // bot's centre line and the torso's only 0.21 m, so the probe meets the untagged capsule first
    // and still has to find the torso behind it.
    GameObject& soldier(glm::vec3 feet) {
        GameObject& root = scene().create("Soldier");
        root.set_layer(kNpcsLayer);
        root.transform().set_position(feet);
        auto& mover = root.add_component<CharacterController>();
        mover.set_radius(0.35f);
        mover.set_height(1.5f);
        mover.set_center({0.0f, 0.75f, 0.0f});
        GameObject& torso = scene().create("Torso", &root);
        torso.set_layer(kNpcsLayer);
        torso.set_tag("HitBox");
        torso.transform().set_local_position({0.0f, 0.975f, 0.0f});
        torso.add_component<BoxCollider>().set_size({0.63f, 0.75f, 0.42f});
        GameObject& head = scene().create("Head", &root);
        head.set_layer(kNpcsLayer);
        head.set_tag("HitBox");
        head.transform().set_local_position({0.0f, 1.66f, 0.0f});
        head.add_component<SphereCollider>().set_radius(0.16f);
        return root;
    }
};

TEST_P(AutoAimingBotTest, LocksTheHitVolumeOfAVisibleBotAhead) {
    const BotProbeCase& c = GetParam();
    build();
    const glm::vec3 eye = camera->transform().position();
    // The torso sits level with the eye, so the probe runs straight through it.
    if (c.bare_volume)
        target_box(20.0f).set_name("Torso");
    else
        soldier(eye + glm::vec3(c.side, -0.975f, 20.0f));
    if (c.behind_wall) {
        GameObject& wall = scene().create("Berm");
        // A box 3 m high centred at 1.5 m stands on height 0, and it lies between the eye and the
        // bot 20 m away.
        wall.transform().set_position({eye.x, 1.5f, eye.z + 10.0f});
        wall.add_component<BoxCollider>().set_size({6.0f, 3.0f, 1.0f});
    }
    one_fixed_step();
    // A null name means that no lock is expected; returning here also keeps the null pointer out
    // of the name comparison below.
    if (!c.locked_on) {
        EXPECT_FALSE(assist().locked);
        return;
    }
    ASSERT_TRUE(assist().locked);
    // The flag alone does not prove that the reference is set, so it is checked before the name is
    // read through it.
    ASSERT_TRUE(assist().target);
    EXPECT_EQ(assist().target->name(), c.locked_on);
}

// The torso is 0.63 m wide, so a bot 0.3 m aside still has it on the view's line (half width
// 0.315), while 2 m aside it is clear. The lone volumes repeat the wall and open cases without the
// capsule, which shows that the wall itself blocks the lock. The names may hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Probe, AutoAimingBotTest,
    testing::Values(BotProbeCase{"straight_ahead", 0.0f, false, false, "Torso"},
                    BotProbeCase{"a_little_to_the_side", 0.3f, false, false, "Torso"},
                    BotProbeCase{"well_off_the_line", 2.0f, false, false, nullptr},
                    BotProbeCase{"behind_a_wall", 0.0f, true, false, nullptr},
                    BotProbeCase{"lone_volume_behind_a_wall", 0.0f, true, true, nullptr},
                    BotProbeCase{"lone_volume_in_the_open", 0.0f, false, true, "Torso"}),
    [](const testing::TestParamInfo<BotProbeCase>& info) { return std::string(info.param.name); });

TEST_F(AutoAimingTest, TheFirstAimAssistStaysTheInstance) {
    build();
    // The pointer is taken before a second component exists, so the later comparison shows that
    // adding one does not replace the registered instance.
    AutoAiming* first = AutoAiming::ins.get();
    ASSERT_EQ(first, &assist());
    scene().create("Second").add_component<AutoAiming>();
    EXPECT_EQ(AutoAiming::ins.get(), first);
}

// ---- AutoFire, in a small scene of its own ----

class AutoFireTest : public EngineTest {
  protected:
    AutoFire* autofire = nullptr;
    Animator* aim_animator = nullptr;
    Image* crosshair = nullptr;
    GameObject* red = nullptr;
    // Running totals of the triggers seen by frame(). The tests compare totals, so a trigger sent
    // twice for one arrival shows up as 2.
    int detects = 0;
    int detect_offs = 0;

    void SetUp() override {
        // The instance is static and outlives a test's scene. Clearing it before the scene is
        // built lets the AutoFire made here register itself instead of finding an earlier one.
        AutoFire::instance.reset();
        GameObject& cam = scene().create("Camera");
        cam.transform().set_position({0, 1.6f, 0});
        auto& camera = cam.add_component<Camera>();
        auto& rig = scene().create("Rig").add_component<weaponselector>();
        GameObject& aim = scene().create("AIM");
        // This animator gets the two triggers but no states or transitions, so a trigger that is
        // sent stays set until frame() reads and resets it.
        aim_animator = &aim.add_component<Animator>();
        for (const char* trigger : {"detect", "detectOff"})
            aim_animator->add_trigger(trigger);
        rig.AIM = aim;
        crosshair = &aim.add_component<Image>();
        red = &scene().create("Red");
        red->set_active(false);
        autofire = &scene().create("AutoFire").add_component<AutoFire>();
        autofire->cam = camera;
        autofire->weapon_selector = rig;
        autofire->crosshair = {Ref<Image>(crosshair)};
        autofire->redcrosshair = *red;
    }
    void TearDown() override {
        // The engine goes down first and the static reference is dropped afterwards, so nothing of
        // this scene is carried into the next test.
        EngineTest::TearDown();
        AutoFire::instance.reset();
    }
    GameObject& bot(int layer = kNpcsLayer) {
        GameObject& go = scene().create("Bot");
        go.set_layer(layer);
        go.set_tag("HitBox");
        // Level with the camera at 1.6 m and 8 m ahead, so the centre ray meets the front of the 1
        // m cube at 7.5 m.
        go.transform().set_position({0, 1.6f, 8});
        go.add_component<BoxCollider>().set_size(glm::vec3(1.0f));
        return go;
    }
    // One frame; counts the triggers it sent (the probe animator never consumes them).
    void frame() {
        frames(1);
        if (aim_animator->get_bool("detect")) ++detects;
        if (aim_animator->get_bool("detectOff")) ++detect_offs;
        // Resetting both triggers here makes the next frame count only what that frame sends;
        // otherwise one arrival would be counted again on each later frame.
        aim_animator->reset_trigger("detect");
        aim_animator->reset_trigger("detectOff");
    }
    void frames_counted(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
};

TEST_F(AutoFireTest, DetectOnceOnArrivalNothingWhileStayingDetectOffOnceOnLeaving) {
    GameObject& target = bot();
    frame();
    EXPECT_EQ(detects, 1);
    EXPECT_TRUE(autofire->autofireshoot);
    EXPECT_EQ(crosshair->color, AutoFire::kDetectTint);
    frames_counted(10);
    EXPECT_EQ(detects, 1);
    EXPECT_EQ(detect_offs, 0);

    // Shown by hand because no gun runs in this scene; the delayed release then has something to
    // hide.
    red->set_active(true);  // as a firing gun shows it
    target.set_active(false);
    frame();
    EXPECT_EQ(detect_offs, 1);
    EXPECT_TRUE(autofire->autofireshoot) << "released 0.1 s later";
    // Ten frames last longer than the 0.1 s delay, so the flag, the red crosshair and the tint
    // must all be back at rest, with no second detectOff.
    frames_counted(10);
    EXPECT_EQ(detect_offs, 1);
    EXPECT_FALSE(autofire->autofireshoot);
    EXPECT_FALSE(red->active_self());
    EXPECT_EQ(crosshair->color, glm::vec4(1.0f));
}

TEST_F(AutoFireTest, AutoShootRaisesFireWhichStaysUntilTheBotLeaves) {
    engine.prefs().set_int(keys::AutoShoot, 1);
    GameObject& target = bot();
    frame();
    EXPECT_TRUE(autofire->fire);
    // Turning the setting off while the bot is still in the crosshair must not lower the request:
    // once raised, it ends with the target and not with the setting.
    engine.prefs().set_int(keys::AutoShoot, 0);
    frames_counted(5);
    EXPECT_TRUE(autofire->fire);
    target.set_active(false);
    frame();
    EXPECT_FALSE(autofire->fire);
}

TEST_F(AutoFireTest, WithoutAutoShootNothingFires) {
    bot();
    frames_counted(3);
    EXPECT_FALSE(autofire->fire);
    // autofireshoot only reports a bot under the crosshair, whatever the setting is; fire
    // additionally needs AutoShoot.
    EXPECT_TRUE(autofire->autofireshoot);
}

TEST_F(AutoFireTest, AHitVolumeOffTheBotsLayerTurnsNothingRed) {
    engine.prefs().set_int(keys::AutoShoot, 1);
    // The tag is still HitBox, so the layer alone makes the difference between this box and a bot.
    bot(kDefaultLayer);
    frames_counted(3);
    EXPECT_EQ(detects, 0);
    EXPECT_FALSE(autofire->fire);
    EXPECT_FALSE(autofire->autofireshoot);
    EXPECT_EQ(crosshair->color, glm::vec4(1.0f));
    EXPECT_TRUE(autofire->hit.any) << "the ray did hit it";
}

TEST_F(AutoFireTest, ToggleButtonSwapsItsFaces) {
    GameObject& on = scene().create("On");
    GameObject& off = scene().create("Off");
    autofire->OnBtn = on;
    autofire->OffBtn = off;
    // The first press turns the mode on and shows the On face, the second swaps the faces back.
    // Both objects must be assigned before the press.
    autofire->Autofirecheck();
    EXPECT_TRUE(autofire->auto_Fire);
    EXPECT_TRUE(on.active_self());
    EXPECT_FALSE(off.active_self());
    autofire->Autofirecheck();
    EXPECT_FALSE(on.active_self());
    EXPECT_TRUE(off.active_self());
}

// ---- RayForAiming ----

class RayForAimingTest : public EngineTest {
  protected:
    RayForAiming* lock = nullptr;
    GameObject* enemy = nullptr;

    // The ray starts at RightSidePoint in the origin and looks along +z. The enemy stands 10 m
    // ahead and the wall 30 m ahead behind it, so with the enemy gone the ray hits the wall
    // instead of nothing. The tests rely on that difference, as the two outcomes end a lock
    // differently.
    void SetUp() override {
        GameObject& point = scene().create("RightSidePoint");
        lock = &scene().create("KitPlayer").add_component<RayForAiming>();
        lock->RightSidePoint = point;
        enemy = &scene().create("Enemy");
        enemy->set_tag("Enemy");
        enemy->transform().set_position({0, 0, 10});
        enemy->add_component<BoxCollider>().set_size(glm::vec3(1.0f));
        GameObject& wall = scene().create("Wall");
        wall.transform().set_position({0, 0, 30});
        wall.add_component<BoxCollider>().set_size({20, 20, 1});
    }
    // The enemy cube reaches 0.5 m to each side, so 5 m aside takes it fully off the ray.
    void step_aside() { enemy->transform().set_position({5, 0, 10}); }
    void step_in() { enemy->transform().set_position({0, 0, 10}); }
};

TEST_F(RayForAimingTest, AnEnemyIsNotLockedUntilTheCooldownIsExactlyZero) {
    // At 60 frames a second two frames use up about 0.033 s and leave a rest; the third would take
    // the timer to -0.01.
    lock->TimetoAgainLock = 0.04f;
    frames(2);
    EXPECT_FALSE(lock->InTarget);
    EXPECT_GT(lock->TimetoAgainLock, 0.0f);
    frames(1);
    // Compared exactly and not as a near value: the timer has to be clamped to 0, and the lock
    // must follow in the same frame.
    EXPECT_EQ(lock->TimetoAgainLock, 0.0f);
    EXPECT_TRUE(lock->InTarget);
    EXPECT_EQ(lock->Enemy_In_Target.get(), enemy);
    EXPECT_FALSE(engine.input().touch_share("Fire1")) << "locked: the fire button keeps its touch";
    EXPECT_EQ(engine.prefs().get_int(keys::AutoAimAssist), 1);
}

TEST_F(RayForAimingTest, LeavingTheEnemyForAnotherHitStartsTheTwoSecondCooldown) {
    frames(1);
    ASSERT_TRUE(lock->InTarget);
    // With the enemy aside the ray meets the wall, and this hit on something else is what starts
    // the cooldown.
    step_aside();
    frames(1);
    EXPECT_FALSE(lock->InTarget);
    EXPECT_FALSE(lock->Enemy_In_Target);
    EXPECT_FLOAT_EQ(lock->TimetoAgainLock, RayForAiming::kLockCooldown);
    EXPECT_TRUE(engine.input().touch_share("Fire1"));
    step_in();
    // 1.9 s is just short of the two-second cooldown although the enemy is back on the ray; the
    // further 0.2 s passes its end.
    engine.run_for(1.9);
    EXPECT_FALSE(lock->InTarget) << "blocked during the cooldown";
    engine.run_for(0.2);
    EXPECT_TRUE(lock->InTarget);
}

TEST_F(RayForAimingTest, ARayIntoNothingEndsTheLockWithoutACooldown) {
    frames(1);
    ASSERT_TRUE(lock->InTarget);
    // Turned round, the ray meets neither the enemy nor the wall. The lock ends as before, but the
    // timer stays at 0, so an enemy could be locked again without a wait.
    lock->RightSidePoint->transform().set_euler_angles({0, 180, 0});  // looking away
    frames(1);
    EXPECT_FALSE(lock->InTarget);
    EXPECT_FALSE(lock->Enemy_In_Target);
    EXPECT_EQ(lock->TimetoAgainLock, 0.0f);
}

}  // namespace

}  // namespace sp::test
