/*
 * Compares a stamp of the file (path, size, time of change) with the kept one and parses only on a
 * mismatch or when either is absent.
 */
#include "content/gun_catalogue_cache.h"

#include <system_error>
#include <utility>

namespace sp {

std::optional<GunCatalogueCache::Stamp> GunCatalogueCache::stamp_of(
    const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    const auto changed = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return Stamp{path, size, changed};
}

const GunCatalogue& GunCatalogueCache::get() {
    const std::filesystem::path path = gun_catalogue_path();
    // Taken before the load, so a write during parsing can still show as a mismatch next time.
    std::optional<Stamp> now = stamp_of(path);
    if (stamp_ && now && *stamp_ == *now) return catalogue_;
    stamp_.reset();
    catalogue_ = load_gun_catalogue(path);  // a file that cannot be read throws here
    stamp_ = std::move(now);
    return catalogue_;
}

}  // namespace sp
