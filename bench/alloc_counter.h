#pragma once
// Counts every heap allocation of the process: malloc, calloc, realloc and the aligned forms
// are replaced, so operator new, Bullet's allocator and SQLite all pass through the counter.
// Include in one benchmark program only. With tracing on, each allocation's call stack is
// kept (up to a fixed number of distinct stacks, in static storage) for a report that names
// the code behind every allocation.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <dlfcn.h>
#include <execinfo.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace alloc_counter {

inline std::atomic<long> allocations{0};
inline std::atomic<bool> tracing{false};

constexpr int kDepth = 28;
constexpr int kMaxStacks = 1024;

struct Stack {
    void* frames[kDepth];
    int depth;
    long count;
};

inline Stack stacks[kMaxStacks];
inline int stack_count = 0;
inline long untraced = 0;  // allocations of stacks beyond the table
inline thread_local bool inside = false;

[[gnu::noinline]] inline void record() {
    inside = true;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    for (int i = 0; i < stack_count; ++i) {
        Stack& s = stacks[i];
        if (s.depth == depth && std::memcmp(s.frames, frames, sizeof(void*) * depth) == 0) {
            ++s.count;
            inside = false;
            return;
        }
    }
    if (stack_count < kMaxStacks) {
        Stack& s = stacks[stack_count++];
        std::memcpy(s.frames, frames, sizeof(void*) * depth);
        s.depth = depth;
        s.count = 1;
    } else {
        ++untraced;
    }
    inside = false;
}

[[gnu::always_inline]] inline void note() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed) && !inside) record();
}

// backtrace() loads its unwinder (and allocates) on first use: do that before tracing.
inline void start_tracing() {
    void* frames[4];
    inside = true;
    backtrace(frames, 4);
    inside = false;
    stack_count = 0;
    untraced = 0;
    tracing = true;
}

inline void stop_tracing() {
    tracing = false;
}

// One source line per frame, through addr2line (frames of the counter itself left out).
inline void print_frame(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) {
        std::fprintf(stderr, "      %p\n", address);
        return;
    }
    const auto offset = reinterpret_cast<std::uintptr_t>(address) -
                        reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -C -f -p -e '%s' 0x%lx 2>/dev/null",
                  info.dli_fname, static_cast<unsigned long>(offset));
    char line[1024];
    if (FILE* pipe = popen(command, "r")) {
        while (std::fgets(line, sizeof line, pipe))
            std::fprintf(stderr, "      %s", line);
        pclose(pipe);
    }
}

// Allocations per frame by call site: stacks that agree on their first `shown_frames` frames
// are merged, the most frequent first.
inline void report(long frames, int shown_frames) {
    stop_tracing();
    const int skip = 2;  // record() and the replaced allocation function
    const auto same_site = [&](const Stack& a, const Stack& b) {
        for (int f = skip; f < skip + shown_frames; ++f) {
            if ((f < a.depth) != (f < b.depth)) return false;
            if (f < a.depth && a.frames[f] != b.frames[f]) return false;
        }
        return true;
    };
    int sites = 0;
    for (int i = 0; i < stack_count; ++i) {
        int j = 0;
        while (j < sites && !same_site(stacks[j], stacks[i]))
            ++j;
        if (j < sites)
            stacks[j].count += stacks[i].count;
        else
            stacks[sites++] = stacks[i];
    }
    for (int i = 0; i < sites; ++i)
        for (int j = i + 1; j < sites; ++j)
            if (stacks[j].count > stacks[i].count) std::swap(stacks[i], stacks[j]);
    std::fprintf(stderr, "\n%d allocating call sites over %ld frames (%ld untraced)\n", sites,
                 frames, untraced);
    for (int i = 0; i < sites; ++i) {
        const Stack& s = stacks[i];
        std::fprintf(stderr, "  %.4f per frame (%ld):\n",
                     static_cast<double>(s.count) / static_cast<double>(frames), s.count);
        for (int f = skip; f < s.depth && f < skip + shown_frames; ++f)
            print_frame(s.frames[f]);
    }
}

}  // namespace alloc_counter

extern "C" {
void* malloc(std::size_t size) {
    alloc_counter::note();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    alloc_counter::note();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    alloc_counter::note();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    alloc_counter::note();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    alloc_counter::note();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    alloc_counter::note();
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
void free(void* p) {
    __libc_free(p);
}
}
