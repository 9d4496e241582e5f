#pragma once
// A value that changes over time, given by keys and read between them by straight lines.
// Before the first key and after the last the curve holds the end values; no keys reads 0.
#include <initializer_list>
#include <vector>

namespace sp {

class AnimationCurve {
  public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Key> keys);

    void add_key(float time, float value);
    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_;
};

}  // namespace sp
