#pragma once
// A sound: a name, a length and, when loaded, its samples. Cheap to copy: the name and the
// samples are shared and never change, so handing a clip on allocates nothing.
#include <memory>
#include <string>
#include <vector>

namespace sp {

class AudioClip {
  public:
    AudioClip() = default;
    // A clip known only by its length (headless play, or samples loaded by the backend).
    AudioClip(std::string name, float length_seconds);
    // Interleaved samples in [-1, 1]; the length follows from the count and the rate.
    static AudioClip from_samples(std::string name,
                                  std::shared_ptr<const std::vector<float>> samples,
                                  int sample_rate, int channels = 1);

    const std::string& name() const;
    float length() const { return length_; }
    // Null when the clip carries no samples.
    const std::shared_ptr<const std::vector<float>>& samples() const { return samples_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    // Frames (one sample per channel) in the clip.
    size_t frame_count() const;

    friend bool operator==(const AudioClip& a, const AudioClip& b);

  private:
    std::shared_ptr<const std::string> name_;
    float length_ = 0.0f;
    std::shared_ptr<const std::vector<float>> samples_;
    int sample_rate_ = 0;
    int channels_ = 1;
};

}  // namespace sp
