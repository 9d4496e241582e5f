#pragma once
// Plays clips. Playback state is real even without sound output: a clip ends after its
// length / pitch in real time, so sound goes on at time scale 0.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace sp {

class AudioListener;

class AudioSource : public Component {
  public:
    std::optional<AudioClip> clip;  // what play() plays; a change applies at the next play()
    bool loop = false;              // read live: clearing it lets the current loop run out
    bool mute = false;              // silent, time runs on
    bool ignore_listener_volume = false;
    bool ignore_listener_pause = false;
    bool play_on_awake = true;  // plays `clip` each time the source is enabled
    // 0 sounds flat (the interface, the player's own body and guns); 1 fades with distance from
    // the ear and pans to its side. The fade is min_distance / distance, clamped to the two
    // distances (metres).
    float spatial_blend = 0.0f;
    float min_distance = 1.0f;
    float max_distance = 100.0f;

    float volume() const { return volume_; }
    void set_volume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    // Clamped to 0..3. At 0 nothing advances and is_playing is false.
    void set_pitch(float pitch);

    // Plays `clip` from the start (restarting it if it plays). Needs an enabled source.
    void play();
    // Plays on top without touching the main clip; does not make is_playing true. A source
    // sounds at most kMaxOneShots at once: one more cuts the oldest short.
    static constexpr int kMaxOneShots = 8;
    void play_one_shot(const AudioClip& one_shot, float volume_scale = 1.0f);
    // Stops the main clip and every one-shot, and rewinds.
    void stop();
    void pause();
    void unpause();

    // True while the main clip plays: not paused, not stopped, pitch above 0.
    bool is_playing() const;
    bool is_paused() const { return playing_ && paused_; }
    // Seconds into the main clip; 0 when stopped. Seeking a stopped source does nothing.
    float time() const;
    void set_time(float seconds);
    int active_one_shots() const { return one_shot_count_; }

    // The audio system: advance by real seconds, then list what sounds.
    void advance(float real_dt, const AudioListener& listener);
    void append_voices(std::vector<AudioVoice>& out, const AudioListener& listener) const;

  protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    struct OneShot {
        AudioClip clip;
        float volume_scale = 1.0f;
        double position = 0.0;
        uint64_t id = 0;
    };

    AudioListener& listener() const;
    // Distance fade and pan from the listener's ear.
    void spatialize(const AudioListener& listener, float& gain, float& pan) const;
    bool advancing(const AudioListener& listener) const;
    void end_main();
    void drop_one_shot(int index);
    void unregister();
    AudioVoice voice(uint64_t id, const AudioClip& c, double position, float scale, bool one_shot,
                     const AudioListener& listener) const;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool registered_ = false;
    bool warned_no_clip_ = false;
    AudioClip playing_clip_;
    double position_ = 0.0;  // double: float sums of frame times drift over long loops
    uint64_t voice_id_ = 0;
    // Oldest first. Fixed slots, so that playing one allocates nothing: a slot's clip is
    // assigned over the last one, keeping its name's storage.
    std::array<OneShot, kMaxOneShots> one_shots_{};
    int one_shot_count_ = 0;
};

}  // namespace sp
