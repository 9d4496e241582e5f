// Any bytes as the saved store's file: the store opens (salvaging, setting aside or falling
// back to memory), answers reads of every kind and takes a write, never crashing.

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "fuzz_target.h"
#include "store_probe.h"

namespace sp::fuzz {

int store_file(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = scratch_folder();
    clear_folder(dir);
    std::ofstream(dir / "prefs.sqlite", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    probe_store(dir);
    return 0;
}

}  // namespace sp::fuzz

SP_FUZZ_ENTRY(store_file)
