// The blast component: rotation, removal, the non-repeating sound, push and damage per hit
// volume, and the director's headshot suppression flag.
#include "weapons/explosionForce.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "engine/util/mathf.h"
#include "kit/shooter/shooter_fixture.h"
#include "kit/shooter/sound_pick.h"
#include "match/GameManager.h"

namespace sp::test {
namespace {

// Keeps the static GameManager::instance empty around each test, so a blast meets a director just
// in the test that makes one.
class ExplosionForceTest : public ShooterTest {
  protected:
    void SetUp() override {
        ShooterTest::SetUp();
        GameManager::instance.reset();
    }
    void TearDown() override {
        // The static outlives the test, so it is cleared here, or a later test would find a
        // reference left over from this scene.
        GameManager::instance.reset();
        ShooterTest::TearDown();
    }

    // Builds a blast whose fields can still be changed. The clips, and whatever a test sets on the
    // returned reference, are written after add_component, so the component must read them later,
    // in the first frame the test runs.
    explosionForce& explosion(glm::vec3 at = glm::vec3(0.0f)) {
        GameObject& go = scene().create("Explosion");
        go.transform().set_position(at);
        // With play_on_awake off, the source stays silent until the component itself picks a clip.
        go.add_component<AudioSource>().play_on_awake = false;
        auto& e = go.add_component<explosionForce>();
        e.explodeSounds = {AudioClip("boom0", 1.0f), AudioClip("boom1", 1.0f),
                           AudioClip("boom2", 1.0f)};
        return e;
    }

    // A bot: a receiver on the root and hit volumes below it.
    GameObject& bot(glm::vec3 at, DamageReceiver** receiver) {
        GameObject& root = scene().create("Bot");
        root.transform().set_position(at);
        *receiver = &root.add_component<DamageReceiver>();
        return root;
    }
};

TEST_F(ExplosionForceTest, EveryHitVolumeOfABotTakesTheFullDamage) {
    DamageReceiver* receiver = nullptr;
    GameObject& b = bot({2, 0, 0}, &receiver);
    box("Chest", {2, 0, 0}, glm::vec3(0.5f), "HitBox", kNpcsLayer, false, &b);
    box("Legs", {4.5f, 0, 0}, glm::vec3(0.5f), "HitBox", kNpcsLayer, false, &b);  // near the edge
    // The gun belongs to the same bot and lies inside the blast, but it has no HitBox tag. Were it
    // counted, the hits below would be 3.
    box("Gun", {2, 0.5f, 0}, glm::vec3(0.2f), "Untagged", 0, false, &b);
    explosionForce& e = explosion();
    e.damage = 150.0f;
    frames(1);
    EXPECT_EQ(receiver->hits, 2);
    // Two volumes at 150 each make 300: the legs at 4.5 units cost as much as the chest at 2, so
    // damage neither falls off with distance nor is limited to once per bot.
    EXPECT_FLOAT_EQ(receiver->total, 300.0f);
    EXPECT_EQ(e.damaged(), 2);
    EXPECT_EQ(e.pushed(), 0);  // volumes without a body are damaged, not pushed
}

TEST_F(ExplosionForceTest, ASphereVolumeIsOnlyPushedAndABoxVolumeWithABodyIsBoth) {
    DamageReceiver* receiver = nullptr;
    GameObject& b = bot({0, 0, 3}, &receiver);
    GameObject& head = scene().create("Head", &b);
    head.transform().set_position({0, 0, 3});
    head.set_tag("HitBox");
    head.add_component<SphereCollider>().set_radius(0.3f);
    auto& head_body = head.add_component<Rigidbody>();
    // Without gravity, the upward speed checked below can come from the blast alone.
    head_body.set_use_gravity(false);
    GameObject& chest = box("Chest", {0, 0, -3}, glm::vec3(0.6f), "HitBox", kNpcsLayer, true, &b);
    explosionForce& e = explosion();
    frames(1);
    // Both volumes have a body, so both are pushed, but just the box is damaged: one hit of 150 on
    // the shared receiver.
    EXPECT_EQ(e.pushed(), 2);
    EXPECT_EQ(e.damaged(), 1);
    EXPECT_FLOAT_EQ(receiver->total, 150.0f);
    frames(3);
    // Pushed away from the centre (lowered by the upward modifier, so also upwards).
    EXPECT_GT(head_body.velocity().z, 0.1f);
    EXPECT_GT(head_body.velocity().y, 0.0f);
    // The chest stands at z -3 and the head at z 3, so a push away from the centre gives their
    // speeds opposite signs.
    EXPECT_LT(chest.get_component<Rigidbody>()->velocity().z, -0.1f);
}

TEST_F(ExplosionForceTest, NothingBeyondTheRadiusAndNothingUntaggedIsTouched) {
    DamageReceiver* far_receiver = nullptr;
    GameObject& far = bot({0, 0, 8}, &far_receiver);
    GameObject& far_volume =
        box("Chest", {0, 0, 8}, glm::vec3(1.0f), "HitBox", kNpcsLayer, true, &far);
    GameObject& crate = box("Crate", {1, 0, 0}, glm::vec3(1.0f), "Untagged", 0, true);
    // The crate is in range and has both a body and a receiver, which leaves the missing tag as
    // the reason it is spared.
    auto& crate_damage = crate.add_component<DamageReceiver>();
    explosionForce& e = explosion();
    e.radius = 5.0f;
    frames(4);
    EXPECT_EQ(far_receiver->hits, 0);
    EXPECT_EQ(crate_damage.hits, 0);
    EXPECT_EQ(e.pushed() + e.damaged(), 0);
    EXPECT_EQ(far_volume.get_component<Rigidbody>()->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(crate.get_component<Rigidbody>()->velocity(), glm::vec3(0.0f));
}

TEST_F(ExplosionForceTest, ItTakesItsFixedRotationAndRemovesItselfAfterItsWait) {
    explosionForce& e = explosion({1, 2, 3});
    // This turn must be gone after the first frame, because the component replaces the rotation
    // with myrotation instead of adding to it.
    e.transform().set_euler_angles({0, 45, 0});
    e.myrotation = {-90, 0, 0};
    e.waitTime = 1.0f;
    // The Ref turns empty once the object is destroyed, so it can be tested after the blast has
    // removed itself.
    Ref<GameObject> object = e.game_object();
    frames(1);
    EXPECT_LT(angle(e.transform().rotation(), euler_to_quat({-90, 0, 0})), 1e-3f);
    // At 60 frames a second, 56 frames so far are 0.93 s, just short of the 1 s wait; the ten that
    // follow bring it to 1.1 s.
    frames(55);
    EXPECT_TRUE(object);
    frames(10);
    EXPECT_FALSE(object);
}

TEST_F(ExplosionForceTest, ItPlaysAClipOtherThanEntryZeroAndSwapsItThere) {
    // The pick is random, so twenty seeds are tried; each one is reproducible and named in the
    // trace of a failure.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine.random().seed(seed);
        explosionForce& e = explosion();
        frames(1);
        auto& source = *e.myaudio;
        ASSERT_TRUE(source.clip);
        EXPECT_NE(source.clip->name(), "boom0");
        EXPECT_EQ(e.explodeSounds[0], *source.clip);  // the played clip sits at entry 0
        EXPECT_EQ(e.explodeSounds.size(), 3u);
        EXPECT_GE(source.pitch(), 0.9f);
        EXPECT_LE(source.pitch(), 1.0f);
        destroy(e.game_object());
        frames(1);
    }
}

// A pick is drawn from entry 1 upwards and then swapped with entry 0, so the clip just played is
// out of the next draw. With a, b, c, d a pick of 2 plays c and leaves c, b, a, d.
TEST_F(ExplosionForceTest, TheSameClipNeverPlaysTwiceInARow) {
    GameObject& go = scene().create("Speaker");
    auto& source = go.add_component<AudioSource>();
    source.play_on_awake = false;
    std::vector<AudioClip> clips{AudioClip("a", 1.0f), AudioClip("b", 1.0f), AudioClip("c", 1.0f),
                                 AudioClip("d", 1.0f)};
    std::string last;
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        int pick = shooter::play_without_repeat(&source, clips, engine.random());
        EXPECT_GE(pick, 1);
        EXPECT_LE(pick, 3);
        EXPECT_NE(source.clip->name(), last);
        last = source.clip->name();
        seen.insert(last);
    }
    // Even "a" gets heard: it starts at entry 0, and the first swap moves it among the entries
    // that can be drawn.
    EXPECT_EQ(seen.size(), 4u);
    std::vector<AudioClip> one{AudioClip("only", 1.0f)};
    // A single clip has no alternative, so it plays as entry 0; an empty list reports -1.
    EXPECT_EQ(shooter::play_without_repeat(&source, one, engine.random()), 0);
    std::vector<AudioClip> none;
    EXPECT_EQ(shooter::play_without_repeat(&source, none, engine.random()), -1);
}

TEST_F(ExplosionForceTest, TooFewSoundsAreLoggedButTheBlastStillHits) {
    DamageReceiver* receiver = nullptr;
    GameObject& b = bot({1, 0, 0}, &receiver);
    box("Chest", {1, 0, 0}, glm::vec3(0.5f), "HitBox", kNpcsLayer, false, &b);
    explosionForce& e = explosion();
    // Clearing the list before the first frame makes the sound step fail, and the hit below shows
    // that the damage step does not depend on it.
    e.explodeSounds.clear();
    frames(1);
    EXPECT_TRUE(logged("needs at least two explode sounds"));
    EXPECT_EQ(receiver->hits, 1);
}

TEST_F(ExplosionForceTest, TheHeadshotFlagIsUpWhileABlastIsActive) {
    GameObject& director = scene().create("Director");
    director.set_active(false);  // no awake: only the fields are used
    auto& gm = director.add_component<GameManager>();
    GameManager::instance = gm;

    explosionForce& first = explosion();
    first.waitTime = 0.5f;
    explosionForce& second = explosion();
    second.waitTime = 2.0f;
    frames(1);
    EXPECT_TRUE(gm.grenadechal_gya);
    // 36 frames are 0.6 s: past the first wait of 0.5 s, well before the second of 2 s.
    frames(35);  // the first blast is gone: the flag drops though the second is active
    EXPECT_FALSE(gm.grenadechal_gya);
    (void)second;
}

TEST_F(ExplosionForceTest, WithoutADirectorTheFlagIsSkipped) {
    explosionForce& e = explosion();
    // 0.1 s is six frames, so ten are enough for the removal to run with no director set.
    e.waitTime = 0.1f;
    frames(10);
    EXPECT_EQ(count_named("Explosion"), 0);
}

}  // namespace
}  // namespace sp::test
