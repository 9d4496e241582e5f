#pragma once
// Seeded random numbers that are bit-identical on every machine (PCG32), so a seed replays a run.
#include <cstdint>

#include <glm/glm.hpp>

namespace sp {

class Random {
  public:
    explicit Random(uint32_t seed = 1) { this->seed(seed); }

    void seed(uint32_t seed);
    // Full PCG32 seeding: the starting state and the stream (sequence) selector.
    void seed(uint64_t state, uint64_t stream);

    uint32_t next_u32();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in [min, max): max is never returned; returns min when max <= min.
    int range(int min, int max);
    // Uniform between the two bounds, both included; reversed bounds work the same
    // (range(3, 1) lies in [1, 3]). A non-finite bound logs and returns min.
    float range(float min, float max);

    glm::vec3 inside_unit_sphere();
    glm::vec2 inside_unit_circle();
    glm::vec3 on_unit_sphere();

  private:
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

}  // namespace sp
