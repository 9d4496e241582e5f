// The melee weapon: gating by its clip, the delayed short ray, its push, damage and effects.
#include "kit/shooter/melee_weapon.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "kit/shooter/shooter_fixture.h"

namespace sp::test {
namespace {

using shooter::MeleeWeapon;

// Sets a knife up with two stab clips, a swing sound and two hit effects, then strikes boxes
// placed along its forward axis. A strike starts a clip at once, but its ray goes out only after
// fire_delay, so a test has to run frames before it reads last_ray() or the target's receiver. A
// clip that is still playing refuses the next strike, which is why the loops also wait for it to
// end between strikes.
class MeleeWeaponTest : public ShooterTest {
  protected:
    MeleeWeapon& knife() {
        GameObject& go = scene().create("Knife");
        auto& anim = go.add_component<Animation>();
        anim.play_automatically = false;
        anim.add_clip("stab", 0.6f);
        anim.add_clip("slash", 0.6f);
        go.add_component<AudioSource>().play_on_awake = false;
        auto& m = go.add_component<MeleeWeapon>();
        m.attack_clips = {"stab", "slash"};
        m.attack_sound = AudioClip("swing", 0.3f);
        m.fire_delay = 0.2f;
        m.blood_effect = effect("Blood");
        m.melee_effect = effect("Spark");
        return m;
    }

    // Strikes and runs past the fire delay.
    void strike(MeleeWeapon& m) {
        ASSERT_TRUE(m.game_object().send_message("melee"));
        // At 60 frames a second this is 0.25 s, just past the 0.2 s delay, so the ray has been
        // cast when strike() returns.
        frames(15);
    }
};

TEST_F(MeleeWeaponTest, TheRayReachesThreeUnitsAndDeals50) {
    struct Case {
        float face;  // distance of the target's near face
        bool hit;
    } cases[] = {{0.5f, true}, {2.9f, true}, {3.2f, false}};
    MeleeWeapon& m = knife();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        // The box is 2 deep, so its centre goes 1 behind the wanted near face: face 2.9 puts the
        // centre at z = 3.9.
        GameObject& target = box("Target", {0, 0, c.face + 1.0f}, glm::vec3(2.0f), "flesh");
        auto& receiver = target.add_component<DamageReceiver>();
        frames(60);  // the previous clip is over
        strike(m);
        ASSERT_TRUE(m.last_ray());
        EXPECT_EQ(m.last_ray()->hit.has_value(), c.hit);
        EXPECT_FLOAT_EQ(receiver.total, c.hit ? 50.0f : 0.0f);
        scene().destroy_immediate(target);
    }
    // The last case misses, yet its ray is still recorded, so the spread can be checked on it.
    EXPECT_LE(std::abs(m.last_ray()->offsets.x), 0.1f);
    EXPECT_LE(std::abs(m.last_ray()->offsets.y), 0.1f);
}

TEST_F(MeleeWeaponTest, TheHitComesAfterTheFireDelayAndPushesTheBody) {
    GameObject& target = box("Target", {0, 0, 2}, glm::vec3(2.0f), "Untagged", 0, true);
    auto& receiver = target.add_component<DamageReceiver>();
    MeleeWeapon& m = knife();
    frames(1);
    ASSERT_TRUE(m.strike());
    frames(10);  // 0.167 s
    EXPECT_EQ(receiver.hits, 0);
    // 13 frames in all are 0.217 s, past the 0.2 s delay.
    frames(3);
    EXPECT_EQ(receiver.hits, 1);
    frames(3);
    EXPECT_GT(target.get_component<Rigidbody>()->velocity().z, 1.0f);
}

TEST_F(MeleeWeaponTest, FleshBleedsAndEverythingElseGetsTheMeleeEffect) {
    struct Case {
        const char* tag;
        const char* effect;
    } cases[] = {{"flesh", "Blood(Clone)"}, {"HitBox", "Spark(Clone)"}, {"metal", "Spark(Clone)"}};
    MeleeWeapon& m = knife();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject& target = box("Target", {0, 0, 2}, glm::vec3(2.0f), c.tag);
        frames(60);
        strike(m);
        ASSERT_TRUE(m.last_ray()->hit);
        ASSERT_TRUE(m.last_ray()->hit->effect);
        EXPECT_EQ(m.last_ray()->hit->effect->name(), c.effect);
        scene().destroy_immediate(target);
    }
}

TEST_F(MeleeWeaponTest, APlayingClipBlocksTheNextStrike) {
    MeleeWeapon& m = knife();
    frames(1);
    EXPECT_TRUE(m.strike());
    frames(5);
    EXPECT_FALSE(m.strike());
    EXPECT_EQ(m.strikes(), 1);
    // With the 5 frames before, 45 frames are 0.75 s, longer than the 0.6 s clip.
    frames(40);
    EXPECT_TRUE(m.strike());
}

TEST_F(MeleeWeaponTest, EachSwingPlaysOneOfItsClipsAndTheSwingSound) {
    MeleeWeapon& m = knife();
    auto& anim = *m.get_component<Animation>();
    std::set<std::string> seen;
    frames(1);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(m.strike());
        // Adding the two bools counts the clips that play, so 1 rules out both none and two at
        // once.
        int playing = anim.is_playing("stab") + anim.is_playing("slash");
        EXPECT_EQ(playing, 1);
        seen.insert(anim.is_playing("stab") ? "stab" : "slash");
        auto& source = *m.get_component<AudioSource>();
        EXPECT_EQ(source.clip->name(), "swing");
        EXPECT_GE(source.pitch(), 0.9f);
        EXPECT_LE(source.pitch(), 1.0f);
        frames(40);
    }
    // If both clips are equally likely, 20 swings leave one of them out about once in 524,288
    // runs.
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace sp::test
