/*
 * Follows sounds from the engine's audio sources through the listener into the SDL backend. The
 * tests play, pause, seek or stop a source and step frames, then ask the backend how many voices
 * it holds and where they are. The fixture picks SDL's dummy driver before it creates the backend,
 * so no sound card is needed.
 */
#include "render/audio/sdl_audio_backend.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/engine_fixture.h"

namespace sp::test {
using namespace sp::render;
namespace {

class SdlAudioTest : public EngineTest {
  protected:
    SdlAudioBackend* backend = nullptr;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // never the machine's sound card
        auto owned = std::make_unique<SdlAudioBackend>();
        // Kept for the checks only; the listener owns the backend after the move below.
        backend = owned.get();
        engine.service<AudioListener>().set_backend(std::move(owned));
    }

    AudioSource& speaker(const char* clip, float length, bool loop) {
        auto& s = scene().create(clip).add_component<AudioSource>();
        // Leaves it to the tests to start every sound, so that the voice counts come from their
        // own calls.
        s.play_on_awake = false;
        s.clip = AudioClip(clip, length);
        s.loop = loop;
        return s;
    }
};

TEST_F(SdlAudioTest, OpensTheDummyDevice) {
    EXPECT_TRUE(backend->has_device());
}

TEST_F(SdlAudioTest, ALoopingSourceStopsWhenItsObjectIsSwitchedOff) {
    AudioSource& siren = speaker("amb_siren", 5.0f, true);
    siren.play();
    frames(10);
    EXPECT_EQ(backend->voice_count(), 1u);
    // No frame is stepped before the checks, so switching the object off has to reach the backend
    // at once.
    siren.game_object().set_active(false);
    EXPECT_FALSE(siren.is_playing());
    EXPECT_EQ(backend->voice_count(), 0u);
}

TEST_F(SdlAudioTest, AOneShotLeavesTheMixerWhenTheEngineEndsIt) {
    AudioSource& gun = speaker("rifle_fire", 0.19f, false);
    gun.play_one_shot(AudioClip("rifle_fire", 0.19f));
    gun.play_one_shot(AudioClip("rifle_fire", 0.19f));
    EXPECT_EQ(backend->voice_count(), 2u);  // overlapping shots
    // At 60 frames a second this is just longer than the 0.19 s shot.
    frames(12);                             // 0.2 s
    EXPECT_EQ(gun.active_one_shots(), 0);
    EXPECT_EQ(backend->voice_count(), 0u);
    // Both shots have the same name and length, so they share one stored clip.
    EXPECT_EQ(backend->clips().size(), 1u);
}

TEST_F(SdlAudioTest, APausedSourceIsHeldAndASeekMovesTheVoice) {
    AudioSource& music = speaker("music_campaign", 128.0f, true);
    music.play();
    frames(2);
    music.set_time(60.0f);
    frames(1);
    // The first voice started has id 1. The tolerance leaves room for the frame played after the
    // seek.
    EXPECT_NEAR(backend->voice_position(1), 60.0, 0.2);
    music.pause();
    frames(1);
    EXPECT_EQ(backend->voice_count(), 1u);  // kept, silent, until unpaused or stopped
    music.stop();
    EXPECT_EQ(backend->voice_count(), 0u);
}

}  // namespace
}  // namespace sp::test
