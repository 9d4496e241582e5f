/*
 * Builds clips from a stated length or from shared samples, whose length is derived. A bad length,
 * rate or channel count is logged and gives a clip of zero length.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/util/log.h"

namespace sp {

AudioClip::AudioClip(std::string name, float length_seconds)
    : name_(std::make_shared<const std::string>(std::move(name))) {
    if (!(length_seconds >= 0.0f) || !std::isfinite(length_seconds)) {
        log("AudioClip '", *name_, "': bad length ", length_seconds, ", using 0");
        length_seconds = 0.0f;
    }
    length_ = length_seconds;
}

AudioClip AudioClip::from_samples(std::string name,
                                  std::shared_ptr<const std::vector<float>> samples,
                                  int sample_rate, int channels) {
    AudioClip clip;
    clip.name_ = std::make_shared<const std::string>(std::move(name));
    if (sample_rate <= 0 || channels <= 0) {
        log("AudioClip '", *clip.name_, "': bad sample rate ", sample_rate, " or channels ",
            channels, ", clip is silent");
        // Returning before the fields are set leaves channels_ at 1, so frame_count() has no zero
        // to divide by.
        return clip;
    }
    clip.samples_ = std::move(samples);
    clip.sample_rate_ = sample_rate;
    clip.channels_ = channels;
    // frame_count() reads samples_ and channels_, so they are set first. 88200 samples in 2
    // channels at 44100 give 44100 frames, or 1 second.
    clip.length_ = static_cast<float>(static_cast<double>(clip.frame_count()) / sample_rate);
    return clip;
}

const std::string& AudioClip::name() const {
    static const std::string unnamed;
    return name_ ? *name_ : unnamed;
}

bool operator==(const AudioClip& a, const AudioClip& b) {
    // Samples compare by pointer: equal data held in two separate buffers makes unequal clips.
    return a.name() == b.name() && a.length_ == b.length_ && a.samples_ == b.samples_ &&
           a.sample_rate_ == b.sample_rate_ && a.channels_ == b.channels_;
}

size_t AudioClip::frame_count() const {
    return samples_ ? samples_->size() / static_cast<size_t>(channels_) : 0;
}

}  // namespace sp
