/*
 * Scalar, angle and quaternion math built from a few shared pieces. Angle functions go through
 * repeat and delta_angle to find the short way round, the integer conversions round first and then
 * share one saturating cast, and the quaternion blends flip one end onto the short arc and
 * renormalise. The functions keep no state of their own; smooth_damp leaves its velocity with the
 * caller.
 */
#include "engine/util/mathf.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/util/log.h"

namespace sp {

// A NaN value fails both comparisons and comes back as NaN.
float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int add_saturated(int a, int b) {
    using Limits = std::numeric_limits<int32_t>;
    // The sum is taken in 64 bits, where two ints cannot overflow: 2147483647 + 1 gives
    // 2147483648, which is then held at 2147483647.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int>(std::clamp<int64_t>(sum, Limits::min(), Limits::max()));
}

int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}
float lerp_unclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

float inverse_lerp(float a, float b, float value) {
    // Avoids 0 / 0. Reversed ends need no special case: from 10 to 0, the value 3 gives -7 / -10 =
    // 0.7.
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float move_towards(float current, float target, float max_delta) {
    // A negative max_delta never passes this test, so the step below leads away: from 2 towards 5
    // by -1 gives 1.
    if (std::abs(target - current) <= max_delta) return target;
    return current + sign(target - current) * max_delta;
}

glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta) {
    glm::vec3 diff = target - current;
    float len2 = glm::dot(diff, diff);
    // Comparing squares saves a root, but squaring would hide a negative step, hence the sign
    // test. Zero distance must return here, before the division by length.
    if (len2 == 0.0f || (max_delta >= 0.0f && len2 <= max_delta * max_delta)) return target;
    return current + diff / std::sqrt(len2) * max_delta;
}

// The result is not wrapped: from 350 towards 10, delta is 20, so a step of 15 gives 365. Once the
// target is within reach it is returned as passed in.
float move_towards_angle(float current, float target, float max_delta) {
    float delta = delta_angle(current, target);
    if (-max_delta < delta && delta < max_delta) return target;
    return move_towards(current, current + delta, max_delta);
}

float delta_angle(float current, float target) {
    // From 10 to 350, repeat gives 340, which becomes -20; exactly 180 stays positive.
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float lerp_angle(float a, float b, float t) {
    return a + delta_angle(a, b) * clamp01(t);
}

float repeat(float t, float length) {
    // Written as a negation so that a NaN length also ends here.
    if (!(length > 0.0f)) return 0.0f;
    // floor, unlike truncation, brings negative input into range: -30 over 360 gives -30 + 360 =
    // 330.
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t; that point is 0.
    return r >= length ? 0.0f : clamp(r, 0.0f, length);
}

float ping_pong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // A triangle wave of period 2 * length: with length 3 and t = 4, 3 - |4 - 3| = 2.
    return length - std::abs(repeat(t, length * 2.0f) - length);
}

float smooth_step(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

// The caller must pass the same velocity variable on each call, as it carries the motion from one
// frame to the next. A zero, negative or NaN delta_time changes neither position nor velocity.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed) {
    if (!(delta_time > 0.0f)) return current;
    smooth_time = std::max(0.0001f, smooth_time);
    // decay approximates exp(-x) with a polynomial that stays stable for long frames.
    float omega = 2.0f / smooth_time;
    float x = omega * delta_time;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float max_change = max_speed * smooth_time;
    float change = clamp(current - target, -max_change, max_change);
    float goal = current - change;
    float temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Crossing the target means the step overshot: land on it and stop.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

bool approximately(float a, float b) {
    float scale = std::max(std::abs(a), std::abs(b));
    // The relative part rules for large values, about 0.001 at 1000; the fixed floor keeps the
    // tolerance from shrinking to nothing near zero.
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

float sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

float round_half_even(float value) {
    if (!std::isfinite(value)) return value;
    float low = std::floor(value);
    float frac = value - low;  // exact for floats
    float out = low;
    // On a tie the even neighbour wins: 2.5 has low 2 and stays, 3.5 has low 3 and goes to 4. For
    // negative odd lows fmod gives -1, so the test is against zero, not one.
    if (frac > 0.5f || (frac == 0.5f && std::fmod(low, 2.0f) != 0.0f)) out = low + 1.0f;
    return std::copysign(out, value);  // keeps -0.5 -> -0
}

namespace {
// The range checks must come before the cast, because converting an out-of-range float to int is
// undefined. The lower test is strict since -2^31 itself fits.
int saturate_to_int(float value, const char* what) {
    if (std::isnan(value)) {
        log(what, ": NaN, returning 0");
        return 0;
    }
    // 2^31 is exact in float; anything at or beyond it does not fit.
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value < -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

int round_to_int(float value) {
    return saturate_to_int(round_half_even(value), "round_to_int");
}
int floor_to_int(float value) {
    return saturate_to_int(std::floor(value), "floor_to_int");
}
int ceil_to_int(float value) {
    return saturate_to_int(std::ceil(value), "ceil_to_int");
}

namespace {

// Opposing inputs can cancel to almost zero length; identity is returned then instead of dividing
// by it.
glm::quat normalized_or_identity(glm::quat q) {
    float len = glm::length(q);
    return len > 1e-12f && std::isfinite(len) ? q / len : glm::quat(1, 0, 0, 0);
}

// Spherical interpolation along the short arc with any t; nlerp when the ends nearly meet.
glm::quat slerp_unclamped(glm::quat a, glm::quat b, float t) {
    float cos_theta = glm::dot(a, b);
    if (cos_theta < 0.0f) {
        // q and -q are the same rotation, so negating one end picks the shorter arc without
        // changing where it ends.
        b = -b;
        cos_theta = -cos_theta;
    }
    // Near here sin(theta) tends to zero and the weights below would divide by it.
    if (cos_theta > 0.9995f) return normalized_or_identity(a + (b - a) * t);
    float theta = std::acos(std::min(cos_theta, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return normalized_or_identity(a * wa + b * wb);
}

float wrap_degrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    auto out = static_cast<float>(r);
    // Narrowing can round a double just under 360 up to 360.0f, so the upper bound is tested again
    // after the cast.
    return out >= 360.0f || out == 0.0f ? 0.0f : out;  // also turns -0 into 0
}

}  // namespace

glm::quat slerp(glm::quat a, glm::quat b, float t) {
    return slerp_unclamped(a, b, clamp01(t));
}

glm::quat lerp(glm::quat a, glm::quat b, float t) {
    t = clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return normalized_or_identity(a + (b - a) * t);
}

glm::quat rotate_towards(glm::quat from, glm::quat to, float max_degrees) {
    float total = angle(from, to);
    if (total == 0.0f) return to;
    // The second term stops a negative step at the opposite rotation: with total 60 and a step of
    // -200, t is max(-3.33, -2) = -2, which is 120 degrees back and 180 from the target.
    float t = std::max(max_degrees / total, (total - 180.0f) / total);
    return t >= 1.0f ? to : slerp_unclamped(from, to, t);
}

float angle(glm::quat a, glm::quat b) {
    // atan2 of the relative rotation stays accurate for tiny angles where acos does not.
    glm::quat r = glm::conjugate(a) * b;
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // A quaternion holds half the angle, hence the factor 2; the absolute w treats q and -q alike
    // and keeps the result within 180.
    return 2.0f * std::atan2(s, std::abs(r.w)) * kRad2Deg;
}

float angle(glm::vec3 from, glm::vec3 to) {
    float c = glm::length(glm::cross(from, to));
    float d = glm::dot(from, to);
    if (c == 0.0f && d == 0.0f) return 0.0f;
    // Both arguments scale with the two lengths, so the vectors need not be normalised.
    return std::atan2(c, d) * kRad2Deg;
}

float signed_angle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    // For parallel or opposite vectors the cross product is zero and sign gives 1, so a half turn
    // comes out as +180.
    return angle(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}

glm::quat euler_to_quat(glm::vec3 degrees) {
    glm::quat qy = glm::angleAxis(degrees.y * kDeg2Rad, glm::vec3(0, 1, 0));
    glm::quat qx = glm::angleAxis(degrees.x * kDeg2Rad, glm::vec3(1, 0, 0));
    glm::quat qz = glm::angleAxis(degrees.z * kDeg2Rad, glm::vec3(0, 0, 1));
    // The rightmost factor acts first; quat_to_euler relies on this same order.
    return qy * qx * qz;
}

glm::vec3 quat_to_euler(glm::quat q) {
    // In double, from the rotation matrix R = Ry * Rx * Rz:
    // R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z.
    double len =
        std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (!(len > 1e-12) || !std::isfinite(len)) return glm::vec3(0.0f);
    double x = q.x / len, y = q.y / len, z = q.z / len, w = q.w / len;
    double m12 = 2.0 * (y * z - w * x);
    double m02 = 2.0 * (x * z + w * y);
    double m22 = 1.0 - 2.0 * (x * x + y * y);
    double m10 = 2.0 * (x * y + w * z);
    double m11 = 1.0 - 2.0 * (x * x + z * z);
    // Never negative, so pitch lands between -90 and 90 before wrapping, and yaw and roll take up
    // the rest.
    double cos_x = std::sqrt(m10 * m10 + m11 * m11);
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    if (cos_x < 1e-6) {
        // Gimbal lock: yaw and roll turn about the same axis; put it all in yaw.
        double m00 = 1.0 - 2.0 * (y * y + z * z);
        double m20 = 2.0 * (x * z - w * y);
        // m12 is -sin x, so a negative value means looking down, +90.
        double pitch = m12 < 0.0 ? 90.0 : -90.0;
        return {wrap_degrees(pitch), wrap_degrees(std::atan2(-m20, m00) * kToDeg), 0.0f};
    }
    // atan2 stays accurate near 90 degrees, and rounding cannot push it out of its domain as it
    // could with asin.
    double pitch = std::atan2(-m12, cos_x) * kToDeg;
    double yaw = std::atan2(m02, m22) * kToDeg;
    double roll = std::atan2(m10, m11) * kToDeg;
    return {wrap_degrees(pitch), wrap_degrees(yaw), wrap_degrees(roll)};
}

}  // namespace sp
