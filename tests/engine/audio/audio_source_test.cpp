/*
 * Checks when sounds start, advance and end, and what the listener hands to the audio backend.
 * Sources are stepped in frames of 1/60 s, so a clip's end can be pinned to an exact frame. For
 * tests about voices, a recording backend is given to the listener and writes plays, stops and the
 * latest mix into a journal held by the fixture. The listener's pause and volume act on top of
 * each source's own settings, and the tests cover both levels as well as distance and panning
 * relative to the main camera.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/engine_fixture.h"
#include "engine/scene3d/camera.h"

namespace sp::test {
namespace {

// Remembers what the engine told it.
class RecordingBackend : public AudioBackend {
  public:
    // Kept apart from the backend because the listener takes ownership of the backend; the test
    // reads the results here through its own copy of the pointer's target.
    struct Journal {
        std::vector<uint64_t> played, stopped;
        // Holds only the latest mix, so an empty vector after a frame can mean that nothing was
        // sounding.
        std::vector<AudioVoice> last_mix;
        int mixes = 0;
    };
    explicit RecordingBackend(Journal* journal) : j_(journal) {}
    void on_play(const AudioVoice& v) override { j_->played.push_back(v.id); }
    void on_stop(uint64_t id) override { j_->stopped.push_back(id); }
    void mix(std::span<const AudioVoice> voices, float) override {
        // The span does not own its voices, so they are copied to be readable after the call;
        // assign also drops the previous mix.
        j_->last_mix.assign(voices.begin(), voices.end());
        ++j_->mixes;
    }

  private:
    Journal* j_;
};

class AudioSourceTest : public EngineTest {
  protected:
    GameObject& object = scene().create("speaker");
    AudioSource& source = object.add_component<AudioSource>();
    AudioListener& listener = engine.service<AudioListener>();
    // Outlives the engine, whose teardown still reports stops to the backend.
    RecordingBackend::Journal journal;

    // Puts a new source on its own object and starts it, with the clip set before play because
    // play without a clip is refused. Several calls therefore give independent sources that can
    // overlap.
    AudioSource& play_new(float length, float pitch = 1.0f) {
        AudioSource& s = scene().create("s").add_component<AudioSource>();
        s.clip = AudioClip("clip", length);
        s.set_pitch(pitch);
        s.play();
        return s;
    }
};

// The expected count is length / pitch * 60: 0.5 s at pitch 0.5 lasts 1 s or 60 frames, and 0.1 s
// at pitch 3 lasts 2 frames.
struct PitchCase {
    float length;
    float pitch;
    int frames_to_end;
};

TEST_F(AudioSourceTest, EndsAfterLengthOverPitchInRealTimeEvenAtTimeScaleZero) {
    const PitchCase cases[] = {
        {1.0f, 1.0f, 60}, {1.0f, 2.0f, 30}, {0.5f, 0.5f, 60}, {0.1f, 3.0f, 2}};
    // The same frame counts must hold at scale 0, which shows that sound runs on real time and not
    // on scaled game time.
    for (float scale : {1.0f, 0.0f})
        for (const PitchCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "scale " << scale << " length " << c.length << " pitch " << c.pitch);
            engine.time().set_time_scale(scale);
            AudioSource& s = play_new(c.length, c.pitch);
            EXPECT_TRUE(s.is_playing());
            // Stops one frame short of the end, so together with the next step the end is fixed to
            // a single frame. For the 0.1 s case at pitch 3 that is one frame of two.
            frames(c.frames_to_end - 1);
            EXPECT_TRUE(s.is_playing());
            frames(1);
            EXPECT_FALSE(s.is_playing());
            // A source that runs out goes back to the beginning and does not stay at the clip's
            // length.
            EXPECT_FLOAT_EQ(s.time(), 0.0f);
        }
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    source.clip = AudioClip("engine", 0.4f);
    source.loop = true;
    source.play();
    frames(60);  // 1 s: two loops and 0.2 s
    EXPECT_TRUE(source.is_playing());
    // The position wraps at the clip's length: 1.0 - 2 * 0.4 = 0.2.
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.stop();
    EXPECT_FALSE(source.is_playing());
    // Stop rewinds as well, unlike pause, which keeps the position.
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    frames(10);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesUnlessTheyIgnoreIt) {
    AudioSource& held = play_new(0.5f);
    AudioSource& menu = play_new(0.5f);
    menu.ignore_listener_pause = true;
    frames(6);
    listener.set_paused(true);
    frames(60);
    // A source held by the listener still counts as playing; only its clock stands still, here at
    // 6/60 = 0.1 s.
    EXPECT_TRUE(held.is_playing());
    EXPECT_NEAR(held.time(), 0.1f, 1e-4f);
    // This one ran on through the pause: 6 + 60 frames are well past its 30.
    EXPECT_FALSE(menu.is_playing());
    listener.set_paused(false);
    // Together with the 6 frames before the pause this makes 29, one short of the 0.5 s clip.
    frames(23);
    EXPECT_TRUE(held.is_playing());
    frames(1);
    EXPECT_FALSE(held.is_playing());

    listener.set_volume(0.0f);  // muted, not paused: time runs on
    AudioSource& quiet = play_new(0.5f);
    frames(30);
    EXPECT_FALSE(quiet.is_playing());
}

TEST_F(AudioSourceTest, OwnPauseStopsAdvancingAndUnpauseResumes) {
    source.clip = AudioClip("reload", 0.5f);
    source.play();
    frames(15);
    source.pause();
    // A source's own pause does make is_playing false, in contrast to a pause of the listener.
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(source.is_paused());
    frames(60);
    // The position after 15 frames, 0.25 s, is unchanged by the 60 paused ones.
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);
    source.unpause();
    // 15 + 14 = 29 frames played, so the next one ends the clip.
    frames(14);
    EXPECT_TRUE(source.is_playing());
    frames(1);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, OneShotsDoNotCountAsPlayingButAreTracked) {
    const AudioClip shot("shot", 0.25f);
    source.play_one_shot(shot, 0.5f);
    // The second shot overlaps the first instead of replacing it, and both end after 0.25 s, or 15
    // frames.
    source.play_one_shot(shot);
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(source.active_one_shots(), 2);
    frames(14);
    EXPECT_EQ(source.active_one_shots(), 2);
    frames(1);
    EXPECT_EQ(source.active_one_shots(), 0);

    source.play_one_shot(shot);
    // Stop also ends the one-shots, not just the source's main clip.
    source.stop();
    EXPECT_EQ(source.active_one_shots(), 0);
}

TEST_F(AudioSourceTest, OneShotBeyondTheSlotsCutsTheOldestShort) {
    listener.set_backend(std::make_unique<RecordingBackend>(&journal));
    const AudioClip shot("a_rather_long_clip_name_for_storage", 0.5f);
    for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
        source.play_one_shot(shot);
        // A frame between the shots gives them different ages, so that there is a definite oldest
        // one.
        frames(1);
    }
    ASSERT_EQ(journal.played.size(), static_cast<size_t>(AudioSource::kMaxOneShots));
    EXPECT_TRUE(journal.stopped.empty());
    // All slots are taken, so this shot pushes out the oldest. The stop is reported during the
    // call, before any frame runs.
    source.play_one_shot(AudioClip("late", 0.5f));
    EXPECT_EQ(source.active_one_shots(), AudioSource::kMaxOneShots);
    ASSERT_EQ(journal.stopped.size(), 1u);
    EXPECT_EQ(journal.stopped[0], journal.played[0]);
    frames(1);
    ASSERT_EQ(journal.last_mix.size(), static_cast<size_t>(AudioSource::kMaxOneShots));
    // Still oldest first, the newest last, each where its own time says.
    EXPECT_EQ(journal.last_mix.front().id, journal.played[1]);
    EXPECT_EQ(journal.last_mix.back().clip->name(), "late");
    // With eight slots, the second shot had 7 frames when the loop ended and one more since, so it
    // stands at 8/60 s.
    EXPECT_NEAR(journal.last_mix.front().position, 8.0f / 60.0f, 1e-4f);
    // The rest end in the order they began.
    frames(28);
    // The last of the looped shots has now had 1 + 1 + 28 = 30 frames and is over, while "late"
    // has had 29 and needs one more.
    EXPECT_EQ(source.active_one_shots(), 1);
    frames(1);
    EXPECT_EQ(source.active_one_shots(), 0);
}

// The volume of a voice is the product of source volume, listener volume and, for one-shots, the
// shot's own scale. Muting makes that volume 0 but keeps the voice in the mix.
TEST_F(AudioSourceTest, BackendSeesEverySoundingVoiceWithEffectiveVolume) {
    listener.set_backend(std::make_unique<RecordingBackend>(&journal));
    listener.set_volume(0.5f);
    source.clip = AudioClip("music", 2.0f);
    source.set_volume(0.8f);
    source.play();
    source.play_one_shot(AudioClip("click", 0.1f), 0.5f);
    AudioSource& ui = play_new(2.0f, 1.5f);
    ui.ignore_listener_volume = true;
    AudioSource& muted = play_new(2.0f);
    muted.mute = true;
    frames(3);
    ASSERT_EQ(journal.last_mix.size(), 4u);
    EXPECT_EQ(journal.played.size(), 4u);
    // Source and kind are both needed, since one source can sound its main clip and a one-shot at
    // once. Ask only for a pair that is in last_mix.
    auto voice_of = [&](const AudioSource* s, bool one_shot) {
        return *std::find_if(journal.last_mix.begin(), journal.last_mix.end(),
                             [&](auto& v) { return v.source == s && v.one_shot == one_shot; });
    };
    // 0.8 from the source times 0.5 from the listener.
    EXPECT_FLOAT_EQ(voice_of(&source, false).volume, 0.4f);
    EXPECT_NEAR(voice_of(&source, false).position, 0.05f, 1e-5f);
    // The shot's scale comes on top: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(voice_of(&source, true).volume, 0.2f);
    // Ignoring the listener's volume leaves the source at its own full volume.
    EXPECT_FLOAT_EQ(voice_of(&ui, false).volume, 1.0f);
    EXPECT_FLOAT_EQ(voice_of(&ui, false).pitch, 1.5f);
    EXPECT_FLOAT_EQ(voice_of(&muted, false).volume, 0.0f);
    EXPECT_EQ(listener.voices().size(), 4u);

    frames(5);  // the click (0.1 s) is over
    EXPECT_EQ(journal.last_mix.size(), 3u);
    // Only the click has ended, after 8 frames against its 6; the other clips last 2 s.
    EXPECT_EQ(journal.stopped.size(), 1u);
    listener.set_paused(true);
    frames(1);
    // Paused voices are left out of the mix altogether, not mixed at volume 0.
    EXPECT_TRUE(journal.last_mix.empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsEnablingAndDisablingStops) {
    GameObject* speaker;
    {
        // Holds back awake until the clip is set. Without the scope the component would wake
        // inside add_component, with no clip to play.
        Scene::BuildScope build(scene());
        speaker = &scene().create("ambient");
        auto& s = speaker->add_component<AudioSource>();
        s.clip = AudioClip("wind", 1.0f);
    }
    auto& s = *speaker->get_component<AudioSource>();
    EXPECT_TRUE(s.is_playing());
    frames(30);
    speaker->set_active(false);
    EXPECT_FALSE(s.is_playing());
    speaker->set_active(true);
    EXPECT_TRUE(s.is_playing());
    // Enabling starts the clip afresh; the half second played before the object was switched off
    // is not resumed.
    EXPECT_FLOAT_EQ(s.time(), 0.0f);

    s.play_on_awake = false;
    speaker->set_active(false);
    // With play_on_awake off, activating the object again starts nothing.
    speaker->set_active(true);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, SettingsClampAndBadCallsAreSafe) {
    source.set_volume(1.5f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.set_volume(-1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    source.set_pitch(7.0f);
    // Volume is held to 0..1 and pitch to 0..3, so 7 becomes 3 here and -1 becomes 0 further down.
    EXPECT_FLOAT_EQ(source.pitch(), 3.0f);

    source.play();  // no clip
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(logged("without a clip"));

    source.clip = AudioClip("beep", 1.0f);
    source.set_pitch(-1.0f);  // 0: nothing plays, nothing advances
    // The request is remembered although pitch 0 makes is_playing false: raising the pitch later
    // lets the clip run from 0, with no second play call.
    source.play();
    EXPECT_FALSE(source.is_playing());
    frames(120);
    source.set_pitch(1.0f);
    EXPECT_TRUE(source.is_playing());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);

    source.set_enabled(false);
    source.play();
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(logged("while disabled"));
    // A negative length becomes 0, so a clip's length is not below zero.
    EXPECT_FLOAT_EQ(AudioClip("bad", -3.0f).length(), 0.0f);
}

TEST(AudioClipTest, LengthFollowsSamples) {
    auto samples = std::make_shared<const std::vector<float>>(44100, 0.0f);
    // 44100 samples over 2 channels are 22050 per channel, and at 22050 Hz that is 1 s. The next
    // line gives no channel count and gets 1 s at 44100 Hz, so the default is one channel.
    EXPECT_FLOAT_EQ(AudioClip::from_samples("a", samples, 22050, 2).length(), 1.0f);
    EXPECT_FLOAT_EQ(AudioClip::from_samples("b", samples, 44100).length(), 1.0f);
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceAndPanToTheirSideOfTheCamera) {
    GameObject& eye = scene().create("eye");
    // The tag is what links the listener to this object; the test passes it no position of its
    // own.
    eye.set_tag(Camera::kMainCameraTag);
    eye.add_component<Camera>();
    eye.transform().set_position({0, 0, 0});
    // Within the limits the volume is min_distance / distance: 2 / 4 = 0.5. Past max_distance it
    // stays at 2 / 20 = 0.1. The blend then mixes that with the flat result, so half of 0.5 and
    // half of 1 give 0.75, and the pan is halved too.
    struct Case {
        const char* name;
        glm::vec3 at;
        float blend;
        float volume, pan;
    };
    const Case cases[] = {
        {"inside the near distance", {0, 0, 1}, 1.0f, 1.0f, 0.0f},
        {"twice the near distance, ahead", {0, 0, 4}, 1.0f, 0.5f, 0.0f},
        {"to the right", {4, 0, 0}, 1.0f, 0.5f, 1.0f},
        {"to the left", {-4, 0, 0}, 1.0f, 0.5f, -1.0f},
        {"past the far distance", {0, 0, 100}, 1.0f, 0.1f, 0.0f},
        {"half spatial", {4, 0, 0}, 0.5f, 0.75f, 0.5f},
        {"flat", {4, 0, 0}, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        GameObject& go = scene().create(c.name);
        go.transform().set_position(c.at);
        auto& s = go.add_component<AudioSource>();
        s.spatial_blend = c.blend;
        s.min_distance = 2.0f;
        s.max_distance = 20.0f;
        s.clip = AudioClip("hum", 10.0f);
        s.loop = true;
        s.play();
    }
    frames(1);
    std::vector<AudioVoice> voices = listener.voices();
    ASSERT_EQ(voices.size(), std::size(cases));
    // Voices are matched to cases by index, which relies on the listener listing them in the order
    // the sources were created.
    for (size_t i = 0; i < voices.size(); ++i) {
        EXPECT_NEAR(voices[i].volume, cases[i].volume, 1e-4f) << cases[i].name;
        EXPECT_NEAR(voices[i].pan, cases[i].pan, 1e-4f) << cases[i].name;
    }
    // Turning the camera round swaps the sides.
    eye.transform().set_rotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    frames(1);
    // Index 2 is the "to the right" case, whose pan was 1 before the turn.
    EXPECT_NEAR(listener.voices()[2].pan, -1.0f, 1e-4f);
}

}  // namespace
}  // namespace sp::test
