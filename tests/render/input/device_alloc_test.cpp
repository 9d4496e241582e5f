// The device path of a frame allocates nothing once warm: counted by replacing operator new,
// on GCC without AddressSanitizer (which brings its own). A Clang build with this replacement
// crashed in unrelated fixtures, so Clang skips the count.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "render/input/device_fixture.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__clang__)
#define SP_COUNT_ALLOCATIONS 0
#else
#define SP_COUNT_ALLOCATIONS 1
namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC sees malloc's memory freed in a delete and takes it for a mismatch; here it is the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace sp::test {
using namespace sp::render;
namespace {

TEST_F(DeviceTest, AFrameOfDeviceInputAllocatesNothingOnceWarm) {
#if !SP_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocation counting runs on GCC without the address sanitizer";
#else
    build_hud();
    auto one_frame = [&](int i) {
        const float wave = (i % 2) ? 1.0f : -1.0f;
        pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.8f * wave);
        pad_axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.5f * wave);
        finger(SDL_FINGERMOTION, 1, {200.0f + 10.0f * wave, 300});
        finger(SDL_FINGERMOTION, 2, {600.0f + 10.0f * wave, 400});
        mouse_motion(10, 10, 3, -2);
        wheel(1);
        in().begin_frame(1.0f / 60.0f);
    };
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_LSHIFT, true);
    finger(SDL_FINGERDOWN, 1, {200, 300});
    finger(SDL_FINGERDOWN, 2, {600, 400});
    finger(SDL_FINGERDOWN, 3, {700, 100});
    for (int i = 0; i < 5; ++i)
        one_frame(i);
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 100; ++i)
        one_frame(i);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_EQ(in().touch_count(), 3);
    EXPECT_TRUE(in().get_button("Fire1"));  // the frames did run
#endif
}

}  // namespace
}  // namespace sp::test
