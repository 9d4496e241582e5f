// The grenade thrower: gating, the saved count, the template choice and the delayed push; and
// the grenade's fuse.
#include "kit/shooter/grenade_thrower.h"

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/sphere_collider.h"
#include "engine/util/mathf.h"
#include "kit/shooter/grenade.h"
#include "kit/shooter/shooter_fixture.h"

namespace sp::test {
namespace {

using shooter::Grenade;
using shooter::GrenadeThrower;

// thrower() builds a hand with a throw clip, a sound and two templates, and connects the three
// hooks to the fixture. carried plays the rig's count and shown records what the display was told.
// The saved GrenadeCount is separate from both, so tests set the two counts on their own and can
// see which one decides.
class GrenadeThrowerTest : public ShooterTest {
  protected:
    int carried = 3;
    std::vector<int> shown;

    static Prefab grenade(std::string name) {
        return Prefab(std::move(name), [](GameObject& root) {
            root.add_component<SphereCollider>().set_radius(0.1f);
            // Without gravity, the body's velocity comes from the push alone.
            root.add_component<Rigidbody>().set_use_gravity(false);
        });
    }

    GrenadeThrower& thrower() {
        GameObject& go = scene().create("Hand");
        go.transform().set_position({1, 2, 3});
        // The turn makes local and world axes differ, so a push applied along the wrong ones would
        // show.
        go.transform().set_euler_angles({0, 90, 0});  // forward is +X
        auto& anim = go.add_component<Animation>();
        anim.add_clip("throwAnim", 1.0f);
        anim.clip = "throwAnim";
        // A playing clip blocks throwing, so one started by itself would refuse the first throw.
        anim.play_automatically = false;
        auto& source = go.add_component<AudioSource>();
        source.play_on_awake = false;
        auto& t = go.add_component<GrenadeThrower>();
        // The saved fifthitem is an index into this list: 0 is Frag and 1 is Smoke.
        t.grenades = {grenade("Frag"), grenade("Smoke")};
        t.throw_sound = AudioClip("throw", 0.5f);
        t.eject_delay = 0.5f;
        t.throw_force = 400.0f;
        t.throw_mode = ForceMode::VelocityChange;  // shows the push on the frame it lands
        t.carried = [this] { return carried; };
        t.set_carried = [this](int n) { carried = n; };
        t.show_count = [this](int n) { shown.push_back(n); };
        return t;
    }

    GameObject* thrown(std::string_view name) { return find_named(std::string(name) + "(Clone)"); }
};

TEST_F(GrenadeThrowerTest, AThrowTakesOneGrenadeFromTheStoreAndTheRig) {
    engine.prefs().set_int("GrenadeCount", 5);
    carried = 5;
    GrenadeThrower& t = thrower();
    frames(1);
    // Thrown through the message name here, where the other tests call throw_stuff() directly.
    EXPECT_TRUE(t.game_object().send_message("throwstuff"));
    EXPECT_EQ(engine.prefs().get_int("GrenadeCount"), 4);
    EXPECT_EQ(carried, 4);
    EXPECT_EQ(shown, std::vector<int>{4});
    EXPECT_TRUE(t.get_component<Animation>()->is_playing("throwAnim"));
    auto* source = t.get_component<AudioSource>();
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(source->clip->name(), "throw");
    // The pitch is checked as a range, not as one value.
    EXPECT_GE(source->pitch(), 0.9f);
    EXPECT_LE(source->pitch(), 1.0f);
}

TEST_F(GrenadeThrowerTest, NoThrowWithoutAGrenadeOrWhileTheClipPlays) {
    engine.prefs().set_int("GrenadeCount", 2);
    GrenadeThrower& t = thrower();
    frames(1);
    // The store still holds 2, but the rig's count is asked first and refuses the throw.
    carried = 0;
    EXPECT_FALSE(t.throw_stuff());
    carried = 2;
    EXPECT_TRUE(t.throw_stuff());
    frames(10);  // still in the 1 s clip
    EXPECT_FALSE(t.throw_stuff());
    // Refused attempts are not counted and take nothing from either count.
    EXPECT_EQ(t.throws(), 1);
    EXPECT_EQ(engine.prefs().get_int("GrenadeCount"), 1);
    EXPECT_EQ(carried, 1);
    // 10 + 55 = 65 frames, or 1.08 s, is past the end of the 1 s clip.
    frames(55);  // the clip is over
    EXPECT_TRUE(t.throw_stuff());
    EXPECT_EQ(carried, 0);
    EXPECT_EQ(engine.prefs().get_int("GrenadeCount"), 0);
}

TEST_F(GrenadeThrowerTest, WithoutARigHookTheSavedCountGates) {
    GrenadeThrower& t = thrower();
    t.carried = nullptr;
    t.set_carried = nullptr;
    frames(1);
    // Nothing has been saved yet, so the count reads as zero and the throw is refused.
    EXPECT_FALSE(t.throw_stuff());
    engine.prefs().set_int("GrenadeCount", 1);
    EXPECT_TRUE(t.throw_stuff());
    EXPECT_EQ(engine.prefs().get_int("GrenadeCount"), 0);
}

TEST_F(GrenadeThrowerTest, TheSavedFifthItemPicksTheTemplateAndBadValuesFallBackToTheFirst) {
    struct Case {
        int fifthitem;
        const char* made;
        bool logs;
    } cases[] = {{1, "Smoke", false}, {0, "Frag", false}, {2, "Frag", true}, {-1, "Frag", true}};
    GrenadeThrower& t = thrower();
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fifthitem);
        // Cleared for each case, or the warning of one bad index would still be found in a later
        // case.
        engine.log().clear();
        // Every throw takes one grenade, so the count is filled up again each time.
        carried = 1;
        engine.prefs().set_int("fifthitem", c.fifthitem);
        ASSERT_TRUE(t.throw_stuff());
        frames(70);  // past the eject delay and the clip
        ASSERT_TRUE(t.last_grenade());
        EXPECT_EQ(t.last_grenade()->name(), std::string(c.made) + "(Clone)");
        EXPECT_EQ(logged("out of range"), c.logs);
        destroy(*t.last_grenade());
    }
}

TEST_F(GrenadeThrowerTest, TheGrenadeAppearsAfterTheDelayAndIsPushedOneFrameLater) {
    GrenadeThrower& t = thrower();
    frames(1);
    ASSERT_TRUE(t.throw_stuff());
    // Still short of the 0.5 s eject delay.
    frames(29);  // 0.483 s
    EXPECT_FALSE(t.last_grenade());
    int waited = 0;
    // Rounding may shift the frame on which the delay ends, so the loop steps one frame at a time.
    // It has to stop on the very frame the grenade appears, because the push follows on the next
    // one. The limit of five keeps a missing grenade from hanging the test.
    while (!t.last_grenade() && waited < 5) {
        frames(1);
        ++waited;
    }
    ASSERT_TRUE(t.last_grenade());
    GameObject& g = *t.last_grenade();
    EXPECT_NEAR(glm::distance(g.transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_LT(angle(g.transform().rotation(), t.transform().rotation()), 1e-3f);
    auto* body = g.get_component<Rigidbody>();
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    // The 90 degree yaw turns the local forward part of 400 to world +X and leaves the 100 upwards
    // as it is, which gives (400, 100, 0).
    frames(1);
    // Local (0, 100, 400) with forward along world +X.
    EXPECT_NEAR(glm::distance(body->velocity(), glm::vec3(400.0f, 100.0f, 0.0f)), 0.0f, 0.5f);
}

TEST_F(GrenadeThrowerTest, MissingTemplatesLogInsteadOfThrowing) {
    GrenadeThrower& t = thrower();
    t.grenades.clear();
    frames(1);
    // The throw is accepted even with no template. After 40 frames, well past the delay, there is
    // a log entry and no grenade.
    EXPECT_TRUE(t.throw_stuff());
    frames(40);
    EXPECT_FALSE(t.last_grenade());
    EXPECT_TRUE(logged("no grenade templates"));
}

TEST_F(GrenadeThrowerTest, AGrenadeExplodesAfterItsFuseAndRemovesItself) {
    GameObject& go = scene().create("Grenade");
    go.transform().set_position({4, 0, 0});
    auto& g = go.add_component<Grenade>();
    g.fuse_time = 0.5f;
    g.explosion = effect("Blast");
    Ref<GameObject> grenade = go;
    // 25 frames are 0.42 s, before the 0.5 s fuse ends. The ten after them reach 0.58 s.
    frames(25);
    EXPECT_FALSE(g.exploded());
    frames(10);
    // The component went with its object, so from here on only the Ref is asked, not g.
    EXPECT_FALSE(grenade);
    GameObject* blast = find_named("Blast(Clone)");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->transform().position(), glm::vec3(4, 0, 0));
}

TEST_F(GrenadeThrowerTest, AContactGrenadeExplodesOnItsFirstContact) {
    box("Floor", {0, -1, 0}, glm::vec3(20, 1, 20));
    GameObject& go = scene().create("Rocket");
    go.transform().set_position({0, 1, 0});
    go.add_component<SphereCollider>().set_radius(0.2f);
    auto& body = go.add_component<Rigidbody>();
    body.set_use_gravity(false);
    body.set_velocity({0, -10, 0});
    auto& g = go.add_component<Grenade>();
    // The fuse is far longer than the half second this test runs, so only the contact can set off
    // the blast.
    g.fuse_time = 10.0f;
    g.explode_on_contact = true;
    g.explosion = effect("Blast");
    frames(30);
    // Exactly one blast: the contact must not set it off again before the rocket is gone.
    EXPECT_EQ(count_named("Blast(Clone)"), 1);
    EXPECT_EQ(count_named("Rocket"), 0);
}

}  // namespace
}  // namespace sp::test
