#pragma once
// What one drawn frame cost, for the benchmark and the tests.
#include <cstdint>

namespace sp::render {

struct FrameStats {
    int draw_calls = 0;
    int64_t triangles = 0;
    int instances = 0;    // shape instances drawn, the shadow pass included
    int ui_elements = 0;  // images and texts drawn
    int particles = 0;

    void add_draw(int64_t triangles_drawn) {
        ++draw_calls;
        triangles += triangles_drawn;
    }
};

}  // namespace sp::render
