// The kept gun catalogue: read once, read again when its file changes, never kept when bad.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "content/content_paths.h"
#include "content/gun_catalogue_cache.h"
#include "scenes/map_fixture.h"

namespace sp {
namespace {

// Clears the content variable so that the path leads to the shipped file. Call it before creating
// a ContentFolder, whose setting it would otherwise wipe out.
nlohmann::json shipped() {
    unsetenv(kContentEnv);
    std::ifstream in(gun_catalogue_path());
    return nlohmann::json::parse(in);
}

// Points the content variable at a temporary folder for as long as the object lives. The
// destructor body clears the variable before `dir` is destroyed. Copying is barred because the
// first copy to die would clear it for the others.
struct ContentFolder {
    test::TempDir dir;
    ContentFolder() { setenv(kContentEnv, dir.path().c_str(), 1); }
    ~ContentFolder() { unsetenv(kContentEnv); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
};

TEST(GunCatalogueCache, KeepsTheCatalogueUntilItsFileChanges) {
    nlohmann::json doc = shipped();
    const int shipped_count = static_cast<int>(doc["guns"].size());
    ContentFolder folder;
    folder.dir.write("guns.json", doc.dump());
    GunCatalogueCache cache;
    const GunCatalogue& first = cache.get();
    EXPECT_EQ(first.weapon_count(), shipped_count);
    // The same address shows that the kept catalogue was handed out again.
    EXPECT_EQ(&cache.get(), &first);
    EXPECT_EQ(cache.get().file, (folder.dir.path() / "guns.json").string());

    doc["guns"].erase(shipped_count - 1);  // one special gun fewer
    folder.dir.write("guns.json", doc.dump());
    EXPECT_EQ(cache.get().weapon_count(), shipped_count - 1);
}

TEST(GunCatalogueCache, ABadOrMissingFileIsReportedEachTimeAndNothingIsKept) {
    const nlohmann::json doc = shipped();
    ContentFolder folder;
    folder.dir.write("guns.json", "{ not json");
    GunCatalogueCache cache;
    EXPECT_THROW(cache.get(), ContentError);
    EXPECT_THROW(cache.get(), ContentError);
    // An earlier failure must not stick: once the file is good, the next get() reads it.
    folder.dir.write("guns.json", doc.dump());
    EXPECT_EQ(cache.get().weapon_count(), static_cast<int>(doc["guns"].size()));
    // The kept catalogue is not served once its file is gone, even though it was read
    // successfully.
    std::filesystem::remove(folder.dir.path() / "guns.json");
    EXPECT_THROW(cache.get(), ContentError);
}

}  // namespace
}  // namespace sp
