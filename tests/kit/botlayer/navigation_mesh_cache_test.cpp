// Built navigation meshes kept in the engine's cache folder: the next build of the same geometry
// loads the same mesh, and a file that is cut short, of another version, damaged or for other
// geometry is never trusted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/engine.h"
#include "kit/botlayer/navigation_mesh.h"
#include "kit/botlayer/navigation_mesh_cache.h"

namespace sp::test {
namespace {

using botlayer::NavBox;
using botlayer::NavigationMesh;
using Bytes = std::vector<char>;

// A `NavBox` holds a centre and half sizes: a 20 by 20 m floor with its top at y 0, and a wall 1 m
// thick and 3 m high from z -6 to 6. The wall leaves 4 m free at each end.
const std::vector<NavBox> kRoom{{{0, -0.1f, 0}, {10, 0.1f, 10}}, {{0, 1.5f, 0}, {0.5f, 1.5f, 6}}};
// The wall is moved to x 2 and shortened, so the way round it has other corners and the two paths
// can be told apart.
const std::vector<NavBox> kOtherRoom{{{0, -0.1f, 0}, {10, 0.1f, 10}},
                                     {{2, 1.5f, 0}, {0.5f, 1.5f, 4}}};

// A file that cannot be opened gives an empty result, not an error.
Bytes read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::filesystem::path& file, const Bytes& bytes) {
    // Truncating matters when the new contents are shorter: an old tail would otherwise remain
    // behind them.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Plain copies of the results, since the engine that produced them is gone when `build` returns.
struct Built {
    bool ok = false;
    bool from_cache = false;
    std::vector<glm::vec3> path;
    std::size_t polygons = 0;
    std::string log;
};

class NavigationMeshCache : public ::testing::Test {
  protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sp-navcache-" + std::to_string(::getpid()));
    // Cleared before each test as well as after, because a run that was killed leaves its folder
    // behind and process ids are reused.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Asks the cache class itself for the file name. The name is worked out from default settings,
    // so it fits only meshes that the engine builds with those same settings.
    std::filesystem::path file_of(const std::vector<NavBox>& boxes) const {
        return botlayer::detail::NavCache(dir, botlayer::NavSettings{}, boxes).file();
    }

    // A fresh engine builds the boxes' mesh with the cache folder and walks one path on it.
    Built build(const std::vector<NavBox>& boxes) {
        // Each call starts a new engine, so nothing survives in memory and a later build can get
        // the mesh only from the folder.
        Engine engine(EngineConfig{.cache_dir = dir, .echo_log = false});
        NavigationMesh& nav = engine.scene().system<NavigationMesh>();
        Built b;
        b.ok = nav.build_from_boxes(boxes);
        b.from_cache = nav.from_cache();
        // The result is not checked here; a failed search shows up in the tests as a path that is
        // too short or different.
        nav.find_path({-5, 0, 0}, {5, 0, 0}, b.path);
        b.polygons = nav.polygon_count();
        for (const auto& line : engine.log().lines())
            b.log += line + "\n";
        return b;
    }
};

TEST_F(NavigationMeshCache, TheSecondBuildLoadsTheMeshTheFirstBuilt) {
    const Built first = build(kRoom);
    ASSERT_TRUE(first.ok);
    EXPECT_FALSE(first.from_cache);
    EXPECT_TRUE(std::filesystem::exists(file_of(kRoom)));
    const Built second = build(kRoom);
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.from_cache);
    EXPECT_EQ(second.polygons, first.polygons);
    EXPECT_EQ(second.path, first.path) << "a loaded mesh answers exactly as the built one";
    // Start, at least one corner and end. Without this, two empty paths would also compare as
    // equal above.
    EXPECT_GE(second.path.size(), 3u);
}

TEST_F(NavigationMeshCache, OtherGeometryBuildsItsOwnMesh) {
    const Built room = build(kRoom);
    const Built other = build(kOtherRoom);
    EXPECT_FALSE(other.from_cache) << "a changed map is built again";
    EXPECT_NE(file_of(kRoom), file_of(kOtherRoom));
    EXPECT_NE(other.path, room.path);
    // Both files exist side by side: building the second room did not replace the first one's
    // mesh.
    EXPECT_TRUE(build(kRoom).from_cache);
    EXPECT_TRUE(build(kOtherRoom).from_cache);
}

TEST_F(NavigationMeshCache, AnUnusableFileIsBuiltAgainAndReplaced) {
    struct Case {
        const char* what;
        const char* logged;
        // Makes the bad file from the good one for this room and the valid one for the other room.
        std::function<Bytes(const Bytes& good, const Bytes& other)> spoil;
    };
    const std::vector<Case> cases{
        {"empty", "is truncated", [](const Bytes&, const Bytes&) { return Bytes{}; }},
        {"cut short", "is truncated",
         [](const Bytes& good, const Bytes&) { return Bytes(good.begin(), good.end() - 100); }},
        {"another version", "is of another version",
         [](Bytes good, const Bytes&) {
             // Only this byte differs, yet the log must speak of another version and not of
             // damage, so the version has to be looked at before the contents are checked as a
             // whole.
             good[8] = static_cast<char>(good[8] + 1);
             return good;
         }},
        {"a flipped byte", "is damaged",
         [](Bytes good, const Bytes&) {
             // XOR with a value other than zero always changes the byte, whatever it was; the
             // length stays the same, so the truncation check does not catch it.
             good[good.size() - 7] = static_cast<char>(good[good.size() - 7] ^ 0x5a);
             return good;
         }},
        {"other geometry under this name", "is for other geometry",
         [](const Bytes&, const Bytes& other) { return other; }},
    };
    // This file is complete and undamaged, so when it is put under the first room's name only a
    // comparison of the geometry can reject it.
    build(kOtherRoom);
    const Bytes other = read_bytes(file_of(kOtherRoom));
    const Built reference = build(kRoom);
    const Bytes good = read_bytes(file_of(kRoom));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the untouched bytes in `good`, so the cases do not depend on their
        // order.
        write_bytes(file_of(kRoom), c.spoil(good, other));
        const Built again = build(kRoom);
        EXPECT_TRUE(again.ok);
        EXPECT_FALSE(again.from_cache);
        EXPECT_NE(again.log.find(c.logged), std::string::npos) << again.log;
        EXPECT_EQ(again.path, reference.path);
        // Equal byte for byte, which also requires that building the same boxes twice gives the
        // same file.
        EXPECT_EQ(read_bytes(file_of(kRoom)), good) << "the file is written anew";
    }
}

TEST_F(NavigationMeshCache, AnEngineWithoutACacheFolderWritesNothing) {
    Engine engine(EngineConfig{.echo_log = false});
    NavigationMesh& nav = engine.scene().system<NavigationMesh>();
    ASSERT_TRUE(nav.build_from_boxes(kRoom));
    EXPECT_FALSE(nav.from_cache());
    // Even the folder must not appear; `SetUp` removed it beforehand.
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace sp::test
