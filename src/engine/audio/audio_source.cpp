/*
 * Tracks a main clip and a few one-shots as positions in clip seconds, and tells the listener's
 * backend when each starts and stops. Enabling registers the source with the scene's audio system;
 * advance() then moves the positions and append_voices() lists the voices, both behind the same
 * advancing() check. Gain and pan are worked out anew for each voice built, so a changed setting
 * shows in the next list without a restart. Disabling stops all playback before unregistering.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/util/mathf.h"

namespace sp {

namespace {

constexpr float kMaxPitch = 3.0f;
// Float frame times sum a hair short of a length; this much short counts as the end.
constexpr double kEndSlack = 1e-5;

}  // namespace

void AudioSource::set_volume(float volume) {
    if (!std::isfinite(volume)) {
        log("AudioSource '", game_object().name(), "': bad volume ", volume, ", kept ", volume_);
        return;
    }
    volume_ = clamp01(volume);
}

void AudioSource::set_pitch(float pitch) {
    if (!std::isfinite(pitch)) {
        log("AudioSource '", game_object().name(), "': bad pitch ", pitch, ", kept ", pitch_);
        return;
    }
    pitch_ = clamp(pitch, 0.0f, kMaxPitch);
}

void AudioSource::play() {
    if (!clip) {
        if (!warned_no_clip_)
            log("AudioSource '", game_object().name(), "': play() without a clip");
        // Limits the log to one line per source, however often play() is called without a clip.
        warned_no_clip_ = true;
        return;
    }
    if (!is_active_and_enabled()) {
        log("AudioSource '", game_object().name(), "': cannot play while disabled");
        return;
    }
    // Ending the old playback first gives the backend its on_stop before the new id's on_play. It
    // also comes before the length test, so playing an empty clip still stops the current one.
    if (playing_) end_main();
    if (!(clip->length() > 0.0f)) return;  // an empty clip is over before it starts
    // A copy, so changing `clip` during playback leaves the sounding one alone.
    playing_clip_ = *clip;
    position_ = 0.0;
    playing_ = true;
    paused_ = false;
    AudioListener& l = listener();
    voice_id_ = l.next_voice_id();
    l.backend().on_play(voice(voice_id_, playing_clip_, 0.0, 1.0f, false, l));
}

void AudioSource::play_one_shot(const AudioClip& one_shot, float volume_scale) {
    if (!is_active_and_enabled()) {
        log("AudioSource '", game_object().name(), "': cannot play a one-shot while disabled");
        return;
    }
    if (!(one_shot.length() > 0.0f)) return;
    if (!std::isfinite(volume_scale)) volume_scale = 1.0f;
    AudioListener& l = listener();
    // With all 8 slots taken, the oldest in slot 0 is stopped and dropped; the count falls to 7
    // and the new shot goes into index 7.
    if (one_shot_count_ == kMaxOneShots) {
        l.backend().on_stop(one_shots_[0].id);
        drop_one_shot(0);
    }
    OneShot& shot = one_shots_[static_cast<size_t>(one_shot_count_++)];
    shot.clip = one_shot;
    // Negative scales become 0, but there is no upper limit: a scale above 1 boosts the shot.
    shot.volume_scale = std::max(0.0f, volume_scale);
    shot.position = 0.0;
    shot.id = l.next_voice_id();
    l.backend().on_play(voice(shot.id, shot.clip, 0.0, shot.volume_scale, true, l));
}

void AudioSource::stop() {
    if (playing_) end_main();
    paused_ = false;
    if (one_shot_count_ == 0) return;
    AudioBackend& backend = listener().backend();
    for (int i = 0; i < one_shot_count_; ++i)
        backend.on_stop(one_shots_[static_cast<size_t>(i)].id);
    one_shot_count_ = 0;
}

void AudioSource::pause() {
    // Holds the one-shots as well, since advancing() covers both, and takes effect even with no
    // main clip playing. play(), stop() and unpause() clear it.
    paused_ = true;
}

void AudioSource::unpause() {
    paused_ = false;
}

bool AudioSource::is_playing() const {
    // The listener's pause is not consulted, so this can stay true while the listener holds the
    // source still.
    return playing_ && !paused_ && pitch_ > 0.0f;
}

float AudioSource::time() const {
    return playing_ ? static_cast<float>(position_) : 0.0f;
}

void AudioSource::set_time(float seconds) {
    if (!playing_ || !std::isfinite(seconds)) return;
    const double len = playing_clip_.length();
    // The upper bound stops just short of the end, leaving it to the next advance() to finish or
    // wrap the clip. The inner max keeps the range valid for clips shorter than the slack.
    position_ = std::clamp(static_cast<double>(seconds), 0.0, std::max(0.0, len - kEndSlack));
}

void AudioSource::advance(float real_dt, const AudioListener& l) {
    if (!advancing(l) || !(real_dt > 0.0f)) return;
    // Clip seconds, not real ones: 0.02 s at pitch 1.5 moves 0.03 s. One-shots share the source's
    // pitch.
    const double step = static_cast<double>(real_dt) * pitch_;
    if (playing_) {
        position_ += step;
        const double len = playing_clip_.length();
        if (position_ >= len - kEndSlack) {
            if (loop) {
                // Keeps the overshoot so loops stay in time: a 2 s clip at 1.95 stepped by 0.1
                // goes on from 0.05. play() admits only lengths above 0, so the divisor is not
                // zero.
                position_ = std::fmod(position_, len);
                // A position within the slack but below the length passes through fmod unchanged,
                // so it is moved to the start here.
                if (position_ >= len - kEndSlack) position_ = 0.0;
            } else {
                end_main();
            }
        }
    }
    if (one_shot_count_ == 0) return;
    AudioBackend& backend = listener().backend();
    for (int i = 0; i < one_shot_count_;) {
        OneShot& shot = one_shots_[static_cast<size_t>(i)];
        shot.position += step;
        if (shot.position < shot.clip.length() - kEndSlack) {
            ++i;
            continue;
        }
        backend.on_stop(shot.id);
        // `i` stays put, because the next shot has just moved into this slot.
        drop_one_shot(i);
    }
}

// Swaps rather than moves down, so every slot keeps storage of its own.
void AudioSource::drop_one_shot(int index) {
    // Dropping index 0 of A, B, C leaves B, C, A with a count of 2: the order stays oldest first
    // and A's slot is the next one reused.
    for (int i = index; i + 1 < one_shot_count_; ++i)
        std::swap(one_shots_[static_cast<size_t>(i)], one_shots_[static_cast<size_t>(i + 1)]);
    --one_shot_count_;
}

void AudioSource::append_voices(std::vector<AudioVoice>& out, const AudioListener& l) const {
    if (!advancing(l)) return;
    if (playing_) out.push_back(voice(voice_id_, playing_clip_, position_, 1.0f, false, l));
    for (int i = 0; i < one_shot_count_; ++i) {
        const OneShot& shot = one_shots_[static_cast<size_t>(i)];
        out.push_back(voice(shot.id, shot.clip, shot.position, shot.volume_scale, true, l));
    }
}

void AudioSource::on_enable() {
    if (!registered_) scene().system<AudioSystem>().add(*this);
    registered_ = true;
    if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
    // Runs before unregistering, so the backend hears on_stop for every voice still held.
    stop();
    unregister();
}

void AudioSource::on_destroy() {
    // Does nothing if on_disable() has already unregistered the source.
    unregister();
}

void AudioSource::spatialize(const AudioListener& l, float& gain, float& pan) const {
    const float blend = clamp01(spatial_blend);
    if (!(blend > 0.0f)) return;
    const glm::vec3 offset = transform().position() - l.ear_position();
    const float distance = glm::length(offset);
    // The floor keeps a zero min_distance from giving a zero fade or divisor, and `far` is never
    // below `near`, so the clamp range is valid.
    const float near = std::max(min_distance, 1e-3f);
    const float far = std::max(max_distance, near);
    const float fade = near / clamp(distance, near, far);
    // Blends between flat and faded: with distances 1 to 100, a source 4 away has fade 0.25, and a
    // blend of 0.5 gives a gain factor of 0.625. Past 100 the fade holds at 0.01 rather than
    // reaching silence.
    gain *= 1.0f + (fade - 1.0f) * blend;
    // At the ear itself there is no direction to divide out, so pan keeps the caller's 0.
    if (distance > 1e-4f) {
        const glm::vec3 right = l.ear_rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        pan = clamp(glm::dot(offset / distance, right), -1.0f, 1.0f) * blend;
    }
}

AudioListener& AudioSource::listener() const {
    return scene().engine().service<AudioListener>();
}

bool AudioSource::advancing(const AudioListener& l) const {
    if (l.paused() && !ignore_listener_pause) return false;
    return !paused_ && pitch_ > 0.0f;
}

void AudioSource::end_main() {
    playing_ = false;
    position_ = 0.0;
    listener().backend().on_stop(voice_id_);
}

void AudioSource::unregister() {
    if (!registered_) return;
    registered_ = false;
    // Looks the system up without requiring it, since the scene may no longer have one.
    if (AudioSystem* system = scene().find_system<AudioSystem>()) system->remove(*this);
}

AudioVoice AudioSource::voice(uint64_t id, const AudioClip& c, double position, float scale,
                              bool one_shot, const AudioListener& l) const {
    // Mute zeroes only the gain; the voice is still built and listed, and its position runs on.
    float gain = mute ? 0.0f : volume_ * scale;
    if (!ignore_listener_volume) gain *= l.volume();
    float pan = 0.0f;
    spatialize(l, gain, pan);
    return AudioVoice{.id = id,
                      .source = this,
                      .clip = &c,
                      .position = static_cast<float>(position),
                      .volume = gain,
                      .pan = pan,
                      .pitch = pitch_,
                      .loop = one_shot ? false : loop,
                      .one_shot = one_shot};
}

}  // namespace sp
