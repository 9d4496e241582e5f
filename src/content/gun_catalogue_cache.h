#pragma once
// The gun catalogue read once and kept while its file stays the same. The command line's
// ranges, every match scene and the menu's shop all read it, and parsing it was a large part
// of setting each of them up.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "content/gun_catalogue.h"

namespace sp {

class GunCatalogueCache {
  public:
    // The catalogue at gun_catalogue_path(), read again when that path, or the file's size or
    // time of change, differs from the copy kept. Throws a ContentError as
    // load_gun_catalogue() does; nothing is kept then, so the next call reads it again.
    const GunCatalogue& get();

  private:
    struct Stamp {
        std::filesystem::path path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed{};
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> stamp_of(const std::filesystem::path& path);

    std::optional<Stamp> stamp_;  // of catalogue_; empty while nothing is kept
    GunCatalogue catalogue_;
};

}  // namespace sp
