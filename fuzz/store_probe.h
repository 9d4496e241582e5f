#pragma once
// Helpers shared by the store's fuzz targets.
#include <filesystem>

namespace sp::fuzz {

// A private folder for this process, made once.
const std::filesystem::path& scratch_folder();
// Removes everything in it, whatever an earlier input left.
void clear_folder(const std::filesystem::path& dir);
// Opens the store in `dir`, reads every key as every kind, decides the first run, and
// writes and flushes one change.
void probe_store(const std::filesystem::path& dir);

}  // namespace sp::fuzz
