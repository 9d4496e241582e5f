#include "engine/time/routine_frames.h"

#include <new>

namespace sp::routine_frames {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;  // the sanitizer checks every frame's lifetime instead
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif
#else
constexpr bool kKeepFrames = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;           // frames up to 2 KiB are kept
constexpr std::size_t kPrefilledClasses = 16;  // up to 1 KiB
// Frames of each: a routine started every frame of a short wait (a game does that) has ten or
// so of the small sizes running at once.
constexpr int prefilled(std::size_t size_class) {
    return size_class < 8 ? 16 : 4;
}

struct FreeFrame {
    FreeFrame* next;
};

// Per thread: engines on other threads (tests) keep their own frames.
struct FreeLists {
    FreeFrame* heads[kClasses] = {};
    bool open = true;  // false once the thread is ending: frames freed later go to the heap
    bool prefilled = false;
    ~FreeLists() {
        open = false;
        for (FreeFrame*& head : heads)
            while (head) {
                FreeFrame* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
    }
};

thread_local FreeLists lists;

std::size_t size_class(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t c = size_class(size);
    if (!kKeepFrames || c >= kClasses || !lists.open) return ::operator new(size);
    if (FreeFrame* frame = lists.heads[c]) {
        lists.heads[c] = frame->next;
        return frame;
    }
    return ::operator new((c + 1) * kGranule);
}

void prefill() {
    if (!kKeepFrames || !lists.open || lists.prefilled) return;
    lists.prefilled = true;
    for (std::size_t c = 0; c < kPrefilledClasses; ++c)
        for (int i = 0; i < prefilled(c); ++i)
            lists.heads[c] = ::new (::operator new((c + 1) * kGranule)) FreeFrame{lists.heads[c]};
}

void release(void* frame, std::size_t size) noexcept {
    const std::size_t c = size_class(size);
    if (!kKeepFrames || c >= kClasses || !lists.open) {
        ::operator delete(frame);
        return;
    }
    auto* free_frame = ::new (frame) FreeFrame{lists.heads[c]};
    lists.heads[c] = free_frame;
}

}  // namespace sp::routine_frames
