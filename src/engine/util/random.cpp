#include "engine/util/random.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace sp {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// Every Random(seed) shares one stream; the seed picks the starting point.
constexpr uint64_t kDefaultStream = 0x5eed'5712'1c05'0017ULL;
}  // namespace

void Random::seed(uint32_t seed) {
    this->seed(static_cast<uint64_t>(seed), kDefaultStream);
}

void Random::seed(uint64_t state, uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    next_u32();
    state_ += state;
    next_u32();
}

uint32_t Random::next_u32() {
    uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() {
    // 24 bits fit a float exactly, so both 0 and 1 are reachable and every step is equal.
    constexpr float kTop = 16777215.0f;
    return static_cast<float>(next_u32() >> 8u) / kTop;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the low values that would make some results more likely than others.
    uint32_t threshold = (0u - span) % span;
    uint32_t r = next_u32();
    while (r < threshold)
        r = next_u32();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        log("Random::range: non-finite bound (", min, ", ", max, "), returning the minimum");
        return min;
    }
    float t = value();
    // In double the span is exact for ordinary bounds (t = 1 gives max itself) and stays
    // finite for the widest ones.
    double r = static_cast<double>(min) +
               static_cast<double>(t) * (static_cast<double>(max) - static_cast<double>(min));
    auto out = static_cast<float>(r);
    return std::clamp(out, std::min(min, max), std::max(min, max));
}

glm::vec3 Random::inside_unit_sphere() {
    // Rejection from the cube keeps the points uniform and needs no libm call.
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::inside_unit_circle() {
    for (;;) {
        glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::on_unit_sphere() {
    for (;;) {
        glm::vec3 p = inside_unit_sphere();
        float len2 = glm::dot(p, p);
        // Too short a vector would lose precision when normalised.
        if (len2 > 1e-4f) return p / std::sqrt(len2);
    }
}

}  // namespace sp
