#include "engine/util/noise.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/util/log.h"

namespace sp {

namespace {

constexpr int kPeriod = 256;

// A fixed shuffle of 0..255 made by a Fisher-Yates pass driven by a small LCG, doubled so
// that corner lookups never need a wrap.
constexpr std::array<uint8_t, 2 * kPeriod> make_permutation() {
    std::array<uint8_t, kPeriod> p{};
    for (int i = 0; i < kPeriod; ++i)
        p[i] = static_cast<uint8_t>(i);
    uint32_t s = 0x2545f491u;
    for (int i = kPeriod - 1; i > 0; --i) {
        s = s * 1664525u + 1013904223u;
        int j = static_cast<int>((s >> 8) % static_cast<uint32_t>(i + 1));
        uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<uint8_t, 2 * kPeriod> doubled{};
    for (int i = 0; i < 2 * kPeriod; ++i)
        doubled[i] = p[i % kPeriod];
    return doubled;
}

constexpr auto kPerm = make_permutation();

// Eight gradient directions: the axes and the diagonals.
float gradient_dot(int hash, float dx, float dy) {
    switch (hash & 7) {
        case 0:
            return dx + dy;
        case 1:
            return -dx + dy;
        case 2:
            return dx - dy;
        case 3:
            return -dx - dy;
        case 4:
            return dx;
        case 5:
            return -dx;
        case 6:
            return dy;
        default:
            return -dy;
    }
}

// 6t^5 - 15t^4 + 10t^3: flat first and second derivatives at the lattice, so no creases.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float mix(float a, float b, float t) {
    return a + t * (b - a);
}

// Splits a coordinate into its lattice cell (0..255) and the offset inside it.
void split(float v, int& cell, float& offset) {
    double d = v;
    double f = std::floor(d);
    offset = static_cast<float>(d - f);
    double wrapped = f - kPeriod * std::floor(f / kPeriod);
    cell = static_cast<int>(wrapped) & (kPeriod - 1);
}

}  // namespace

float perlin_noise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        log("perlin_noise: non-finite coordinate (", x, ", ", y, "), returning 0.5");
        return 0.5f;
    }
    int xi = 0;
    int yi = 0;
    float xf = 0.0f;
    float yf = 0.0f;
    split(x, xi, xf);
    split(y, yi, yf);

    int a = kPerm[xi] + yi;
    int b = kPerm[xi + 1] + yi;
    float n00 = gradient_dot(kPerm[a], xf, yf);
    float n01 = gradient_dot(kPerm[a + 1], xf, yf - 1.0f);
    float n10 = gradient_dot(kPerm[b], xf - 1.0f, yf);
    float n11 = gradient_dot(kPerm[b + 1], xf - 1.0f, yf - 1.0f);

    float u = fade(xf);
    float v = fade(yf);
    float n = mix(mix(n00, n10, u), mix(n01, n11, u), v);
    // With these gradients n stays within [-1, 1]; the clamp only guards rounding.
    float out = 0.5f + 0.5f * n;
    return out < 0.0f ? 0.0f : (out > 1.0f ? 1.0f : out);
}

}  // namespace sp
