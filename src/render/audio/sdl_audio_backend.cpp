/*
 * Plays the engine's voices through SDL. on_play() and on_stop() start and end voices in the
 * mixer, mix() brings them in line with the engine's current list, and SDL's audio thread pulls
 * the result through callback(). Lock keeps that thread out while the main thread changes voices.
 * If no device opens, the same calls still run on the mixer, but nothing is rendered.
 */
#include "render/audio/sdl_audio_backend.h"

#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/util/log.h"

namespace sp::render {

SdlAudioBackend::Lock::Lock(uint32_t device) : device_(device) {
    // Device 0 means none was opened, so there is no callback to hold off.
    if (device_) SDL_LockAudioDevice(device_);
}

SdlAudioBackend::Lock::~Lock() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Sound: SDL audio is unavailable (", SDL_GetError(), "); playing silently");
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // The last 0 allows no changes to the format, so SDL converts for the hardware and callback()
    // can rely on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        log("Sound: no audio device (", SDL_GetError(), "); playing silently");
        return;
    }
    // SDL opens a device paused; the callback starts running here.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_) SDL_CloseAudioDevice(device_);  // the callback has stopped once this returns
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A stereo frame is two floats, 8 bytes: 8192 bytes are 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    backend->mixer_.render(reinterpret_cast<float*>(stream), frames);
}

MixerSound SdlAudioBackend::sound_of(const AudioVoice& voice) {
    MixerSound sound;
    if (!voice.clip) return sound;
    const AudioClip& clip = *voice.clip;
    sound.length = clip.length();
    // Only mono samples fit the mixer. A clip with more channels, or with no samples, is
    // synthesized from its name instead.
    if (clip.samples() && clip.channels() == 1 && clip.sample_rate() > 0) {
        sound.samples = clip.samples();
        sound.rate = clip.sample_rate();
        return sound;
    }
    const SynthClip& made = bank_.get(clip.name(), clip.length());
    sound.samples = made.samples;
    sound.rate = made.rate;
    sound.tiled = made.tiled;
    return sound;
}

MixerParams SdlAudioBackend::params_of(const AudioVoice& voice) {
    return MixerParams{.gain = voice.volume,
                       .pan = voice.pan,
                       .pitch = voice.pitch,
                       .loop = voice.loop,
                       .position = voice.position};
}

void SdlAudioBackend::on_play(const AudioVoice& voice) {
    MixerSound sound = sound_of(voice);  // made outside the lock: synthesis takes a while
    // start() also returns false for an empty sound, so leaving here keeps it from being logged as
    // a full mixer.
    if (!sound.samples || sound.samples->empty()) return;
    Lock lock(device_);
    if (mixer_.start(voice.id, std::move(sound), params_of(voice))) {
        // Logs once per run of refused voices; the next one that starts arms the message again.
        warned_full_ = false;
    } else if (!warned_full_) {
        warned_full_ = true;
        log("Sound: all ", AudioMixer::kMaxVoices, " voices busy; '",
            voice.clip ? voice.clip->name() : std::string(), "' is not heard");
    }
}

void SdlAudioBackend::on_stop(uint64_t voice_id) {
    Lock lock(device_);
    mixer_.stop(voice_id);
}

void SdlAudioBackend::mix(std::span<const AudioVoice> voices, float) {
    // Voices whose start this backend missed (it came in while they played) join here.
    for (const AudioVoice& v : voices)
        if (!mixer_.contains(v.id)) on_play(v);
    Lock lock(device_);
    // Holding and updating share one lock, so the callback never renders with everything held.
    // Voices missing from the list stay held, silent and in place.
    mixer_.hold_all();
    for (const AudioVoice& v : voices)
        mixer_.update(v.id, params_of(v));
}

double SdlAudioBackend::voice_position(uint64_t id) const {
    Lock lock(device_);
    return mixer_.position(id);
}

size_t SdlAudioBackend::voice_count() const {
    Lock lock(device_);
    return mixer_.voice_count();
}

}  // namespace sp::render
