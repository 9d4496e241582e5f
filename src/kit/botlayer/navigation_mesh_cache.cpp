/*
 * Saves a built Detour mesh to disk and loads it again when the settings and boxes are the same.
 * The constructor flattens that input to bytes and hashes them into the key that names the file.
 * store writes head, input and mesh bytes in that order, and load tests them in stages before
 * adopt gives the mesh part to Detour. The whole input is kept in the file because two inputs
 * could share a 64-bit key. A file that fails a test yields null, which leaves the caller to
 * build.
 */
#include "kit/botlayer/navigation_mesh_cache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <unistd.h>

#include "engine/util/log.h"

namespace sp::botlayer::detail {

namespace {

constexpr std::uint32_t kFormat = 1;  // of the file; the build's own is in the head too
constexpr std::array<char, 8> kMagic{'S', 'P', 'N', 'A', 'V', 'M', 'S', 'H'};

// Copied to and from the file as raw memory, so field order and sizes are the file layout: 24
// bytes up to key, 48 in all. unused keeps key on a multiple of eight without hidden padding. A
// change to the fields needs a new kFormat, or old files would be misread.
struct Head {
    std::array<char, 8> magic = kMagic;
    std::uint32_t format = kFormat;
    std::uint32_t detour = DT_NAVMESH_VERSION;
    std::uint32_t build = kNavBuildFormat;
    std::uint32_t unused = 0;
    std::uint64_t key = 0;
    std::uint64_t checksum = 0;  // of the input and the mesh bytes
    std::uint32_t input_bytes = 0;
    std::uint32_t mesh_bytes = 0;
};

// Passing an earlier result as h continues that hash, so hashing two pieces in turn equals hashing
// them joined. An empty span returns h unchanged.
std::uint64_t fnv1a(std::span<const unsigned char> bytes,
                    std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

void append(std::vector<unsigned char>& out, const void* data, std::size_t size) {
    // resize and copy: GCC's Release build misreads insert() of a byte range as an overflow
    const std::size_t at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, data, size);
}

// Six floats for the settings, then ten per box: two boxes give 24 + 2 * 40 = 104 bytes. The order
// of the boxes counts, and so does each bit of a float. A new setting that affects the build must
// be added here, or meshes built without it would still match.
std::vector<unsigned char> input_bytes(const NavSettings& s, std::span<const NavBox> boxes) {
    std::vector<unsigned char> out;
    out.reserve(6 * sizeof(float) + boxes.size() * 10 * sizeof(float));
    const std::array<float, 6> settings{s.agent_radius, s.agent_height, s.agent_climb,
                                        s.max_slope,    s.cell_size,    s.cell_height};
    append(out, settings.data(), sizeof settings);
    for (const NavBox& b : boxes) {
        const std::array<float, 10> v{
            b.center.x,       b.center.y,   b.center.z,   b.half_extents.x, b.half_extents.y,
            b.half_extents.z, b.rotation.x, b.rotation.y, b.rotation.z,     b.rotation.w};
        append(out, v.data(), sizeof v);
    }
    return out;
}

std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The mesh's Detour objects over `bytes`; null when Detour refuses them.
std::unique_ptr<NavData> adopt(std::span<const unsigned char> bytes) {
    // The mesh frees its tile data with dtFree (DT_TILE_FREE_DATA), so it needs a copy from
    // dtAlloc and cannot borrow the caller's bytes.
    auto* data =
        static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    if (!data) return nullptr;
    std::memcpy(data, bytes.data(), bytes.size());
    auto out = std::make_unique<NavData>();
    out->mesh.reset(dtAllocNavMesh());
    // A failed init has not taken the buffer, so it is freed here. After a successful init the
    // mesh owns it, and the query failure below must not free it again.
    if (!out->mesh ||
        dtStatusFailed(out->mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    out->query.reset(dtAllocNavMeshQuery());
    if (!out->query || dtStatusFailed(out->query->init(out->mesh.get(), 4096))) return nullptr;
    out->filter.setIncludeFlags(1);
    // A mesh initialised from one data block has its single tile at index 0. The cast picks the
    // public const getTile; the non-const overload is private.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*out->mesh).getTile(0);
    out->polygons = tile && tile->header ? tile->header->polyCount : 0;
    return out;
}

}  // namespace

// key_ hashes input_, so input_ must stay declared before key_ in the class: members are
// initialised in that order.
NavCache::NavCache(std::filesystem::path folder, const NavSettings& settings,
                   std::span<const NavBox> boxes)
    : folder_(std::move(folder)), input_(input_bytes(settings, boxes)), key_(fnv1a(input_)) {}

std::filesystem::path NavCache::file() const {
    return folder_ / ("navmesh-" + hex(key_) + ".bin");
}

std::unique_ptr<NavData> NavCache::load() const {
    if (!enabled()) return nullptr;
    std::ifstream in(file(), std::ios::binary);
    if (!in) return nullptr;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    Head head;
    const auto refuse = [this](const char* why) {
        log("NavigationMesh: the cached mesh ", file().string(), " ", why, "; building again");
        return nullptr;
    };
    // A file shorter than the head would make the memcpy read past the end of the buffer.
    if (bytes.size() < sizeof head) return refuse("is truncated");
    std::memcpy(&head, bytes.data(), sizeof head);
    // Tested before the sizes are used, because in another format those fields could mean
    // something else.
    if (head.magic != kMagic || head.format != kFormat || head.detour != DT_NAVMESH_VERSION ||
        head.build != kNavBuildFormat)
        return refuse("is of another version");
    // The size must match exactly, so a file with extra bytes is refused too. With 104 input and
    // 5000 mesh bytes it has to be 48 + 104 + 5000 = 5152. The spans cut from the body below
    // depend on this.
    if (bytes.size() != sizeof head + head.input_bytes + head.mesh_bytes)
        return refuse("is truncated");
    const std::span<const unsigned char> body(bytes.data() + sizeof head,
                                              bytes.size() - sizeof head);
    if (fnv1a(body) != head.checksum) return refuse("is damaged");
    const auto input = body.first(head.input_bytes);
    // The four-iterator form of equal also compares the lengths.
    if (head.key != key_ || !std::equal(input.begin(), input.end(), input_.begin(), input_.end()))
        return refuse("is for other geometry");
    auto out = adopt(body.subspan(head.input_bytes));
    if (!out) return refuse("is not a mesh Detour takes");
    return out;
}

bool NavCache::store(const NavData& built) const {
    if (!enabled()) return false;
    // Only tile 0 is written, so the mesh has to be a single-tile one to come back whole.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*built.mesh).getTile(0);
    if (!tile || !tile->data || tile->dataSize <= 0) return false;
    const std::span<const unsigned char> mesh(tile->data, static_cast<std::size_t>(tile->dataSize));
    Head head;
    head.key = key_;
    head.input_bytes = static_cast<std::uint32_t>(input_.size());
    head.mesh_bytes = static_cast<std::uint32_t>(mesh.size());
    // Chained in file order, input then mesh, to equal the one pass that load makes over the body.
    head.checksum = fnv1a(mesh, fnv1a(input_));
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Written aside and renamed into place: a process reading at the same time sees the whole
    // old file or the whole new one.
    const std::filesystem::path target = file();
    // The process id keeps two writers from sharing a temporary file. It lies in the target's own
    // folder because a rename cannot cross file systems.
    std::filesystem::path aside = target;
    aside += '.';
    aside += std::to_string(::getpid());
    aside += ".tmp";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        out.write(reinterpret_cast<const char*>(input_.data()),
                  static_cast<std::streamsize>(input_.size()));
        out.write(reinterpret_cast<const char*>(mesh.data()),
                  static_cast<std::streamsize>(mesh.size()));
        if (!out) {
            log("NavigationMesh: cannot write the mesh cache in ", folder_.string());
            std::filesystem::remove(aside, ec);
            return false;
        }
    }
    std::filesystem::rename(aside, target, ec);
    if (ec) {
        log("NavigationMesh: cannot write the mesh cache in ", folder_.string(), ": ",
            ec.message());
        // Comes after the log line because remove overwrites ec.
        std::filesystem::remove(aside, ec);
        return false;
    }
    return true;
}

}  // namespace sp::botlayer::detail
