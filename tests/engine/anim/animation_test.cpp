/*
 * Checks how named clips run on an Animation component: when they end, wrap, freeze, replace each
 * other and offset a pose. The fixture gives each test a fresh object with one Animation. Clips
 * are added first, then started, and their time moves only as frames of 1/60 s pass, so expected
 * times are worked out by counting frames. Results are read through the component or through the
 * state that add_clip returns.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/engine_fixture.h"
#include "engine/util/mathf.h"

namespace sp::test {
namespace {

class AnimationTest : public EngineTest {
  protected:
    // Built with the fixture, after its EngineTest base, whose scene they need. `object` has to
    // stay declared before `anim`, which is added to it.
    GameObject& object = scene().create("gun");
    Animation& anim = object.add_component<Animation>();
};

struct EndCase {
    float length;
    float speed;
    int frames_to_end;  // at 1/60 s a frame
};

TEST_F(AnimationTest, OnceClipEndsAfterLengthOverSpeedAndRewinds) {
    // The frame count is length / |speed| * 60, rounded up: 0.25 / 2 is 0.125 s or 7.5 frames, so
    // the clip ends on the eighth.
    const EndCase cases[] = {{1.0f, 1.0f, 60},
                             {1.0f, 2.0f, 30},
                             {1.0f, 0.5f, 120},
                             {0.5f, -1.0f, 30},
                             {0.25f, -2.0f, 8}};
    for (const EndCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " speed " << c.speed);
        AnimationState& s = anim.add_clip("reload", c.length);
        s.speed = c.speed;
        ASSERT_TRUE(anim.play("reload"));
        // Stopping one frame early and then stepping once more pins the end to the exact frame.
        frames(c.frames_to_end - 1);
        EXPECT_TRUE(anim.is_playing("reload"));
        EXPECT_TRUE(anim.is_playing());
        if (c.speed < 0.0f) {
            EXPECT_LT(s.time, c.length);  // started from the end, going back
        }
        frames(1);
        EXPECT_FALSE(anim.is_playing("reload"));
        EXPECT_FALSE(anim.is_playing());
        EXPECT_FLOAT_EQ(s.time, 0.0f);
    }
}

TEST_F(AnimationTest, RepeatingWrapModesKeepPlaying) {
    AnimationState& loop = anim.add_clip("idle", 0.3f, WrapMode::Loop);
    anim.play("idle");
    frames(60);  // 1 s = 3 cycles + 0.1 s
    EXPECT_TRUE(anim.is_playing("idle"));
    EXPECT_NEAR(loop.time, 0.1f, 1e-3f);

    AnimationState& clamp = anim.add_clip("aim", 0.5f, WrapMode::ClampForever);
    anim.play("aim");
    EXPECT_FALSE(anim.is_playing("idle"));
    frames(60);
    EXPECT_TRUE(anim.is_playing("aim"));
    // The clip stays at its last moment and still counts as playing, half a second after its
    // length has run out.
    EXPECT_FLOAT_EQ(clamp.time, 0.5f);

    AnimationState& pp = anim.add_clip("sway", 0.4f, WrapMode::PingPong);
    anim.play("sway");
    frames(30);  // 0.5 s: out to 0.4, back to 0.3
    EXPECT_TRUE(anim.is_playing("sway"));
    EXPECT_NEAR(pp.phase(), 0.75f, 1e-3f);
}

TEST_F(AnimationTest, ClipsFreezeAtTimeScaleZero) {
    AnimationState& s = anim.add_clip("fire", 1.0f);
    anim.play("fire");
    frames(30);
    const float t = s.time;
    engine.time().set_time_scale(0.0f);
    frames(200);
    EXPECT_TRUE(anim.is_playing("fire"));
    EXPECT_FLOAT_EQ(s.time, t);
    engine.time().set_time_scale(1.0f);
    // 30 frames before the pause and 29 after it make 59 of 60, so the 200 paused frames must have
    // added nothing.
    frames(29);
    EXPECT_TRUE(anim.is_playing("fire"));
    frames(1);
    EXPECT_FALSE(anim.is_playing("fire"));
}

TEST_F(AnimationTest, PlayStopsOthersAndKeepsAPlayingClipGoing) {
    // `a` is still read after "b" has been added, so adding a clip must leave existing states
    // where they are.
    AnimationState& a = anim.add_clip("a", 1.0f);
    AnimationState& b = anim.add_clip("b", 1.0f);
    anim.play("a");
    frames(10);
    anim.play("b");
    EXPECT_FALSE(anim.is_playing("a"));
    EXPECT_FLOAT_EQ(a.time, 0.0f);
    frames(10);
    const float tb = b.time;
    anim.cross_fade("b");  // already playing: no restart
    EXPECT_FLOAT_EQ(b.time, tb);
    anim.stop("b");
    EXPECT_FALSE(anim.is_playing());
    EXPECT_FLOAT_EQ(b.time, 0.0f);

    anim.play("a");
    // Set directly because play("b") would stop "a", and stop() without a name has to be tried on
    // two running clips.
    anim["b"].enabled = true;  // two at once through the state
    anim.stop();
    EXPECT_FALSE(anim.is_playing("a"));
    EXPECT_FALSE(anim.is_playing("b"));
    EXPECT_FLOAT_EQ(anim.clip_length("b"), 1.0f);
}

TEST_F(AnimationTest, UnknownClipsLogOncePerNameAndFailSafely) {
    EXPECT_FALSE(anim.play("missing"));
    EXPECT_FALSE(anim.play("missing"));
    EXPECT_FALSE(anim.is_playing("missing"));
    EXPECT_EQ(anim.state("missing"), nullptr);
    EXPECT_FLOAT_EQ(anim.clip_length("missing"), 0.0f);
    anim["missing"].speed = 3.0f;  // a scratch state: harmless
    // The name was looked up in several ways above, yet it may be logged only once.
    EXPECT_EQ(engine.log().count("unknown clip 'missing'"), 1);
    EXPECT_FALSE(anim.play("other"));
    EXPECT_EQ(engine.log().count("unknown clip 'other'"), 1);
    EXPECT_FALSE(anim.play());  // no default clip
    EXPECT_TRUE(logged("no default clip"));
    anim.add_clip("bad", -2.0f);
    EXPECT_TRUE(logged("bad length"));
    // The negative length is replaced by zero, and the clip remains known.
    EXPECT_FLOAT_EQ(anim.clip_length("bad"), 0.0f);
}

TEST_F(AnimationTest, DefaultClipPlaysOnStartOnlyWhenAutomatic) {
    anim.add_clip("draw", 0.5f);
    anim.clip = "draw";
    GameObject& other = scene().create("other");
    Animation& manual = other.add_component<Animation>();
    manual.add_clip("draw", 0.5f);
    manual.clip = "draw";
    manual.play_automatically = false;
    // The default clip starts with the first frame, so both components have to be set up before
    // it.
    frames(1);
    EXPECT_TRUE(anim.is_playing("draw"));
    EXPECT_FALSE(manual.is_playing());
    EXPECT_TRUE(manual.play());
    EXPECT_TRUE(manual.is_playing("draw"));
}

TEST_F(AnimationTest, PoseOffsetsPeakMidClipAndLeaveTheTransformAlone) {
    ClipPose kick{.position_offset = {0.0f, 0.0f, -0.2f}, .euler_offset = {-10.0f, 0.0f, 0.0f}};
    anim.add_clip("recoil", 1.0f, WrapMode::Once, kick);
    anim.play("recoil");
    frames(30);
    // The offset follows half a sine wave over the clip. At 30 of 60 frames sin(pi / 2) is 1, the
    // full -0.2; at 45 frames it is about 0.707, giving -0.141; at the end it is back to zero.
    EXPECT_NEAR(anim.pose().position_offset.z, -0.2f, 1e-4f);
    EXPECT_NEAR(anim.pose().euler_offset.x, -10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(object.transform().position().z, 0.0f);
    frames(15);
    EXPECT_NEAR(anim.pose().position_offset.z, -0.2f * std::sin(kPi * 0.75f), 1e-3f);
    frames(15);
    EXPECT_FLOAT_EQ(anim.pose().position_offset.z, 0.0f);
}

}  // namespace
}  // namespace sp::test
