#pragma once
// Storage for routine frames: freed frames are kept by size class and handed to the next
// routine of that size, so starting a routine in a running game takes no heap allocation.
#include <cstddef>

namespace sp::routine_frames {

void* allocate(std::size_t size);
void release(void* frame, std::size_t size) noexcept;
// Stocks this thread's lists with a few frames of each common size (once per thread), so that
// the first routines of a running match find a frame too.
void prefill();

}  // namespace sp::routine_frames
