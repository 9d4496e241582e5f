#pragma once
// SQLite's memory, kept for reuse. The system build of SQLite has no lookaside, so every
// statement run and commit would ask the heap for its buffers and pages again. This allocator
// keeps the blocks SQLite frees in lists by size and hands them back, so once the store has
// written a frame or two, a commit of the same shape takes nothing from the heap.
#include <cstddef>

namespace sp::sqlite_heap {

// Hands SQLite this allocator. Done once per process, before SQLite starts: false when SQLite
// was started already (it then keeps the system allocator, which works the same but slower).
bool install();

// Makes sure at least `blocks` blocks of every size up to `up_to` bytes are kept ready, so a
// commit that needs one more of a size than any before still takes nothing from the heap.
void reserve(size_t up_to, size_t blocks);

// Blocks kept for reuse and their bytes, for tests and benchmarks.
struct Stats {
    size_t kept_blocks = 0;
    size_t kept_bytes = 0;
    size_t large_in_use = 0;  // blocks too large to keep, passed to the system
};
Stats stats();

}  // namespace sp::sqlite_heap
