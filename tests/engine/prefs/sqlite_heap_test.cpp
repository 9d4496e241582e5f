#include "engine/prefs/sqlite_heap.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sp::test {
namespace {

// SQLite grows and shrinks its buffers with realloc: every move between kept sizes, and into
// and out of the blocks too large to keep, must carry the bytes over.
TEST(SqliteHeap, ReallocKeepsTheBytesThroughEverySize) {
    if (!sqlite_heap::install()) GTEST_SKIP() << "SQLite was started before this test";
    const int sizes[] = {1,       16,  17, 129, 160, 4096, 4200, 70000, 1 << 20, (1 << 20) + 1,
                         3 << 20, 300, 8};
    auto* p = static_cast<unsigned char*>(sqlite3_malloc(5));
    ASSERT_NE(p, nullptr);
    int filled = 5;
    for (int i = 0; i < filled; ++i)
        p[i] = static_cast<unsigned char>(i * 7 + 1);
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        p = static_cast<unsigned char*>(sqlite3_realloc(p, size));
        ASSERT_NE(p, nullptr);
        EXPECT_GE(sqlite3_msize(p), static_cast<sqlite3_uint64>(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        const int kept = std::min(filled, size);
        for (int i = 0; i < kept; ++i)
            ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7 + 1)) << "byte " << i;
        for (int i = kept; i < size; ++i)
            p[i] = static_cast<unsigned char>(i * 7 + 1);
        filled = size;
    }
    sqlite3_free(p);
}

// A freed block is handed out again for the next request of its size, and only for that.
TEST(SqliteHeap, FreedBlocksAreReused) {
    if (!sqlite_heap::install()) GTEST_SKIP() << "SQLite was started before this test";
    void* a = sqlite3_malloc(1000);
    sqlite3_free(a);
    const auto kept = sqlite_heap::stats().kept_blocks;
    void* b = sqlite3_malloc(1000);
    EXPECT_EQ(b, a);
    EXPECT_EQ(sqlite_heap::stats().kept_blocks, kept - 1);
    void* big = sqlite3_malloc(2 << 20);
    EXPECT_EQ(sqlite_heap::stats().large_in_use, 1u);
    sqlite3_free(big);
    EXPECT_EQ(sqlite_heap::stats().large_in_use, 0u);
    sqlite3_free(b);
}

}  // namespace
}  // namespace sp::test
