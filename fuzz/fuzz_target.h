#pragma once
// Each fuzz target is a plain function, so the test suite can replay saved inputs through it
// without libFuzzer; the fuzzer build (SP_FUZZ_MAIN) also gives it libFuzzer's entry point.
#include <cstddef>
#include <cstdint>

#include "engine/util/log.h"

namespace sp::fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

int map_loader(const uint8_t* data, size_t size);
int gun_catalogue(const uint8_t* data, size_t size);
int store_file(const uint8_t* data, size_t size);
int store_rows(const uint8_t* data, size_t size);
int command_line(const uint8_t* data, size_t size);
int replay_file(const uint8_t* data, size_t size);

// The loaders log every bad field; a fuzzer run would print millions of lines.
inline void quiet_log() {
    Log::active().set_echo(false);
    Log::active().set_capture(false);
}

}  // namespace sp::fuzz

#ifdef SP_FUZZ_MAIN
#define SP_FUZZ_ENTRY(fn)                                                     \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        static const bool quiet = (sp::fuzz::quiet_log(), true);              \
        (void)quiet;                                                          \
        return sp::fuzz::fn(data, size);                                      \
    }
#else
#define SP_FUZZ_ENTRY(fn)
#endif
