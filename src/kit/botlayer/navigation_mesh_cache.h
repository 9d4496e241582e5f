#pragma once
// Internal: built navigation meshes kept on disk, one file per input (settings and boxes), so a
// level loads its mesh instead of building it again. A file is used only when its input matches
// the level's exactly and its bytes are whole; anything else is built again and rewritten.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "kit/botlayer/nav_mesh_data.h"

namespace sp::botlayer::detail {

class NavCache {
  public:
    // An empty folder caches nothing.
    NavCache(std::filesystem::path folder, const NavSettings& settings,
             std::span<const NavBox> boxes);

    bool enabled() const { return !folder_.empty(); }
    std::filesystem::path file() const;
    // Null (logged when a file was there but unusable) when nothing fits.
    std::unique_ptr<NavData> load() const;
    // Writes the built mesh (atomically: a reader never sees half a file); false on failure.
    bool store(const NavData& built) const;

  private:
    std::filesystem::path folder_;
    std::vector<unsigned char> input_;  // settings and boxes, byte for byte
    std::uint64_t key_;
};

}  // namespace sp::botlayer::detail
