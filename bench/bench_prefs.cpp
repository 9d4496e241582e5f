// The saved store's per-frame cost: a frame that changes 50 keys (target: median <= 2 ms), a
// frame that changes nothing (should cost next to nothing: no SQL runs), and the heap
// allocations of a match frame that sets a few keys the store already holds (target: 0);
// then the cost of opening and closing it, in a fresh folder and with a store in place.
// SP_ALLOC_TRACE=N reports the allocations of that last case by call stack (N frames each).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/sqlite_heap.h"
#include "engine/util/format.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the temp directory, removed afterwards.
class BenchFolder {
  public:
    explicit BenchFolder(std::string_view name)
        : path_(fs::temp_directory_path() /
                sp::concat("sp_bench_prefs_", static_cast<int>(getpid()), "_", name)) {
        fs::remove_all(path_);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::vector<std::string> make_keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back(sp::concat("progress.level", i, ".best"));
    return keys;
}

// Every key gets a new value of its own kind, as a busy frame would.
void change_all(sp::PrefsStore& store, const std::vector<std::string>& keys, int round) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const int v = round * 100 + static_cast<int>(i);
        switch (i % 3) {
            case 0:
                store.set_int(keys[i], v);
                break;
            case 1:
                store.set_float(keys[i], static_cast<float>(v) * 0.25f);
                break;
            default:
                store.set_string(keys[i], sp::concat("name ", v));
                break;
        }
    }
}

void BM_FlushFiftyChangedKeys(benchmark::State& state) {
    BenchFolder folder("flush_changed");
    sp::PrefsStore store(folder.path());
    const auto keys = make_keys(50);
    int round = 0;
    for (auto _ : state) {
        change_all(store, keys, ++round);
        store.flush();
    }
    if (!store.persistent()) state.SkipWithError("the store fell back to memory");
    state.counters["writes"] = static_cast<double>(store.writes());
}
BENCHMARK(BM_FlushFiftyChangedKeys)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FlushWithNoChange(benchmark::State& state) {
    BenchFolder folder("flush_unchanged");
    sp::PrefsStore store(folder.path());
    const auto keys = make_keys(50);
    change_all(store, keys, 1);
    store.flush();
    const uint64_t before = store.writes();
    for (auto _ : state) {
        store.flush();
        benchmark::DoNotOptimize(store.writes());
    }
    if (store.writes() != before) state.SkipWithError("a frame with no change wrote");
}
BENCHMARK(BM_FlushWithNoChange)->Unit(benchmark::kNanosecond);

// Reading every key in a frame, then the end-of-frame flush with nothing to write.
void BM_ReadFiftyKeysThenFlush(benchmark::State& state) {
    BenchFolder folder("read");
    sp::PrefsStore store(folder.path());
    const auto keys = make_keys(50);
    change_all(store, keys, 1);
    store.flush();
    for (auto _ : state) {
        int sum = 0;
        for (size_t i = 0; i < keys.size(); i += 3)
            sum += store.get_int(keys[i]);
        for (size_t i = 1; i < keys.size(); i += 3)
            sum += static_cast<int>(store.get_float(keys[i]));
        benchmark::DoNotOptimize(sum);
        store.flush();
    }
}
BENCHMARK(BM_ReadFiftyKeysThenFlush)->Unit(benchmark::kNanosecond);

// A match frame's writes: kills and scores that already exist, a name set again, then the
// flush. A few warm-up frames let SQLite fill its caches; the measured ones include checkpoints.
void BM_FlushFewExistingKeysAllocations(benchmark::State& state) {
    BenchFolder folder("flush_few");
    sp::PrefsStore store(folder.path());
    const auto keys = make_keys(200);
    change_all(store, keys, 1);
    store.flush();
    const std::vector<std::string> match(keys.begin(), keys.begin() + 6);
    int round = 1;
    for (int i = 0; i < 10; ++i) {
        change_all(store, match, ++round);
        store.flush();
    }
    const char* trace = std::getenv("SP_ALLOC_TRACE");
    if (trace) alloc_counter::start_tracing();
    long flushes = 0;
    long allocating = 0;
    long total = 0;
    for (auto _ : state) {
        const long at = alloc_counter::allocations.load();
        change_all(store, match, ++round);
        store.flush();
        const long made = alloc_counter::allocations.load() - at;
        total += made;
        allocating += made != 0 ? 1 : 0;
        ++flushes;
    }
    if (trace) alloc_counter::report(flushes, std::max(1, std::atoi(trace)));
    if (!store.persistent()) state.SkipWithError("the store fell back to memory");
    if (total != 0)
        state.SkipWithError(
            sp::concat(total, " allocations in ", flushes, " flushes of keys the store holds")
                .c_str());
    state.counters["allocs_per_flush"] =
        static_cast<double>(total) / static_cast<double>(std::max(1L, flushes));
    state.counters["flushes_allocating_pct"] =
        100.0 * static_cast<double>(allocating) / static_cast<double>(std::max(1L, flushes));
    state.counters["sqlite_kept_kib"] =
        static_cast<double>(sp::sqlite_heap::stats().kept_bytes) / 1024.0;
}
BENCHMARK(BM_FlushFewExistingKeysAllocations)->Unit(benchmark::kMicrosecond)->Iterations(5000);

// A run's whole use of the store but its frames: open, one commit, close. Fresh is the first
// run in a new data folder; existing opens a store of 200 keys, as a player's later runs do.
void open_commit_close(const fs::path& folder, const std::vector<std::string>& keys, int round) {
    sp::PrefsStore store(folder);
    change_all(store, keys, round);
    store.flush();
}

void BM_OpenAndCloseFresh(benchmark::State& state) {
    BenchFolder folder("open_fresh");
    const auto keys = make_keys(6);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder.path());
        state.ResumeTiming();
        open_commit_close(folder.path(), keys, 1);
    }
    if (!sp::PrefsStore(folder.path()).has_key(keys[0])) state.SkipWithError("nothing was saved");
}
BENCHMARK(BM_OpenAndCloseFresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OpenAndCloseExisting(benchmark::State& state) {
    BenchFolder folder("open_existing");
    open_commit_close(folder.path(), make_keys(200), 1);
    const auto keys = make_keys(6);
    int round = 1;
    for (auto _ : state)
        open_commit_close(folder.path(), keys, ++round);
    if (sp::PrefsStore(folder.path()).get_int(keys[0]) != round * 100)
        state.SkipWithError("the last run's change was lost");
}
BENCHMARK(BM_OpenAndCloseExisting)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
