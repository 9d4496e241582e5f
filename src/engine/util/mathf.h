#pragma once
// Scalar, angle and rotation helpers with the conventions game code expects.
// Angles are in degrees everywhere. Euler angles: rotation applied first about Z, then X,
// then Y (q = Y * X * Z); forward = +Z, right = +X, up = +Y; yaw +90 turns +Z to +X,
// pitch +90 turns +Z to -Y (looking down).
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sp {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Below min gives min, above max gives max (min wins if the bounds are reversed).
float clamp(float value, float min, float max);
int clamp(int value, int min, int max);
// a + b held at the 32-bit limits instead of overflowing (counters, saved numbers).
int add_saturated(int a, int b);
float clamp01(float value);

float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerp_unclamped(float a, float b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);  // t clamped to [0, 1]
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverse_lerp(float a, float b, float value);

// Steps toward target by at most max_delta without overshooting; a negative step moves away.
float move_towards(float current, float target, float max_delta);
glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta);
// Like move_towards, but goes the short way round the circle.
float move_towards_angle(float current, float target, float max_delta);
// Shortest signed turn from current to target, in (-180, 180].
float delta_angle(float current, float target);
// Interpolates the short way round; t clamped to [0, 1].
float lerp_angle(float a, float b, float t);

// Wraps t into [0, length); ping-pongs t between 0 and length. A length <= 0 gives 0.
float repeat(float t, float length);
float ping_pong(float t, float length);
// Eases from `from` to `to` with zero slope at both ends; t clamped to [0, 1].
float smooth_step(float from, float to, float t);

// Critically damped spring toward target, reaching it in about smooth_time seconds; keeps
// its state in velocity between calls and never overshoots. max_speed caps the speed.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed = kInfinity);

// Equal within a relative tolerance of 1e-6, or a few float epsilons near zero.
bool approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
float sign(float value);

// Banker's rounding: halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> -0).
float round_half_even(float value);
// Integer conversions saturate at the int range; NaN logs and gives 0.
int round_to_int(float value);
int floor_to_int(float value);
int ceil_to_int(float value);

// Quaternion interpolation along the short arc; t clamped to [0, 1]. lerp is normalised.
glm::quat slerp(glm::quat a, glm::quat b, float t);
glm::quat lerp(glm::quat a, glm::quat b, float t);
// Turns from toward to by at most max_degrees (a negative step turns away, up to opposite).
glm::quat rotate_towards(glm::quat from, glm::quat to, float max_degrees);
// Angle of the rotation between a and b, in [0, 180].
float angle(glm::quat a, glm::quat b);
// Unsigned angle between two directions in [0, 180]; 0 if either is zero.
float angle(glm::vec3 from, glm::vec3 to);
// Angle from `from` to `to`, signed by the right-hand rule about axis:
// signed_angle(+Z, +X, +Y) is +90, matching yaw.
float signed_angle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

glm::quat euler_to_quat(glm::vec3 degrees);
// Each angle in [0, 360); x (pitch) is in [0, 90] or [270, 360). At pitch +-90, z is 0.
glm::vec3 quat_to_euler(glm::quat q);

}  // namespace sp
