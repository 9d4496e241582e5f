#pragma once
// Storage for routine frames: freed frames are kept by size class and handed to the next
// routine of that size, so starting a routine in a running game takes no heap allocation.
#include <cstddef>

namespace sp::routine_frames {

void* allocate(std::size_t size);
void release(void* frame, std::size_t size) noexcept;

}  // namespace sp::routine_frames
