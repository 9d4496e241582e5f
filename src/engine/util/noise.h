#pragma once
// Smooth 2-D gradient noise for camera shake, sway and procedural variation.

namespace sp {

// Classic gradient (Perlin) noise in [0, 1]: exactly 0.5 at whole-number coordinates, smooth
// in between, the same everywhere and every run. Repeats every 256 units on each axis.
// A non-finite coordinate logs and returns 0.5.
float perlin_noise(float x, float y);

}  // namespace sp
