#include "engine/prefs/sqlite_heap.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>

namespace sp::sqlite_heap {

namespace {

// Sizes a block is rounded up to: steps of 16 bytes to 128, then four steps per doubling up
// to 1 MiB (at most a quarter wasted). Larger blocks go straight to the system.
constexpr size_t kMaxKept = size_t{1} << 20;
constexpr int kClasses = 8 + 4 * 13;

constexpr std::array<size_t, kClasses> make_sizes() {
    std::array<size_t, kClasses> sizes{};
    int n = 0;
    for (size_t s = 16; s <= 128; s += 16)
        sizes[n++] = s;
    for (size_t base = 128; base < kMaxKept; base *= 2)
        for (size_t q = 1; q <= 4; ++q)
            sizes[n++] = base + base / 4 * q;
    return sizes;
}
constexpr std::array<size_t, kClasses> kSizes = make_sizes();
static_assert(kSizes.back() == kMaxKept);

constexpr int kLarge = -1;

// In front of every block; 16 bytes keep the caller's memory aligned as malloc's is.
struct alignas(16) Header {
    size_t size;     // usable bytes
    int size_class;  // index in kSizes, or kLarge
};

struct FreeBlock {
    FreeBlock* next;
};

int class_of(size_t n) {
    if (n > kMaxKept) return kLarge;
    return static_cast<int>(std::lower_bound(kSizes.begin(), kSizes.end(), n) - kSizes.begin());
}

Header* header_of(void* p) {
    return static_cast<Header*>(p) - 1;
}

// Trivially destructible, so SQLite may still free into it while the process exits.
class Heap {
  public:
    void* take(size_t n) {
        const int c = class_of(n);
        if (c != kLarge) {
            std::lock_guard lock(mutex_);
            if (FreeBlock* b = free_[c]) {
                free_[c] = b->next;
                --kept_blocks_;
                kept_bytes_ -= kSizes[c];
                return b;
            }
        }
        const size_t size = c == kLarge ? n : kSizes[c];
        auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (!h) return nullptr;
        h->size = size;
        h->size_class = c;
        if (c == kLarge) {
            std::lock_guard lock(mutex_);
            ++large_in_use_;
        }
        return h + 1;
    }

    void give(void* p) {
        if (!p) return;
        Header* h = header_of(p);
        std::lock_guard lock(mutex_);
        if (h->size_class == kLarge) {
            --large_in_use_;
            std::free(h);
            return;
        }
        auto* b = static_cast<FreeBlock*>(p);
        b->next = free_[h->size_class];
        free_[h->size_class] = b;
        ++kept_blocks_;
        kept_bytes_ += h->size;
    }

    void reserve(size_t up_to, size_t blocks) {
        const int last = std::min(class_of(up_to), kClasses - 1);
        for (int c = 0; c <= last; ++c) {
            size_t have = 0;
            {
                std::lock_guard lock(mutex_);
                for (FreeBlock* b = free_[c]; b && have < blocks; b = b->next)
                    ++have;
            }
            for (; have < blocks; ++have) {
                auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + kSizes[c]));
                if (!h) return;
                h->size = kSizes[c];
                h->size_class = c;
                give(h + 1);
            }
        }
    }

    Stats stats() {
        std::lock_guard lock(mutex_);
        return {kept_blocks_, kept_bytes_, large_in_use_};
    }

  private:
    std::mutex mutex_;
    std::array<FreeBlock*, kClasses> free_{};
    size_t kept_blocks_ = 0;
    size_t kept_bytes_ = 0;
    size_t large_in_use_ = 0;
};
static_assert(std::is_trivially_destructible_v<Heap>);

// SQLite's allocator hooks are process-wide, so the heap behind them is too.
Heap& heap() {
    static Heap h;
    return h;
}

size_t wanted(int n) {
    return n > 0 ? static_cast<size_t>(n) : 1;
}

void* do_malloc(int n) {
    return heap().take(wanted(n));
}

void do_free(void* p) {
    heap().give(p);
}

int do_size(void* p) {
    return p ? static_cast<int>(header_of(p)->size) : 0;
}

void* do_realloc(void* p, int n) {
    if (!p) return do_malloc(n);
    const size_t size = header_of(p)->size;
    if (wanted(n) <= size && class_of(wanted(n)) == header_of(p)->size_class) return p;
    void* q = do_malloc(n);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(size, wanted(n)));
    do_free(p);
    return q;
}

int do_roundup(int n) {
    const size_t want = wanted(n);
    const int c = class_of(want);
    return static_cast<int>(c == kLarge ? (want + 7) & ~size_t{7} : kSizes[c]);
}

int do_init(void*) {
    return SQLITE_OK;
}

void do_shutdown(void*) {}

}  // namespace

bool install() {
    static const bool installed = [] {
        heap();  // before SQLite holds any of its blocks
        const sqlite3_mem_methods methods{do_malloc,  do_free, do_realloc,  do_size,
                                          do_roundup, do_init, do_shutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return installed;
}

void reserve(size_t up_to, size_t blocks) {
    if (install()) heap().reserve(up_to, blocks);  // else SQLite never frees into it
}

Stats stats() {
    return heap().stats();
}

}  // namespace sp::sqlite_heap
