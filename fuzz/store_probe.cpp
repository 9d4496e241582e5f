/*
 * Gives the store's fuzz targets a folder of their own and exercises a PrefsStore opened on it. A
 * target clears the folder, writes its input there as the database file and then calls
 * probe_store, so no input sees what the last one left.
 */
#include "store_probe.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_value.h"
#include "engine/util/format.h"
#include "engine/util/mathf.h"

namespace sp::fuzz {

namespace fs = std::filesystem;

const fs::path& scratch_folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / concat("sp-fuzz-", static_cast<long>(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void clear_folder(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // Owner rights come first, since a folder without them could not be emptied; errors are
        // passed over.
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(entry.path(), ec);
    }
}

void probe_store(const fs::path& dir) {
    PrefsStore store(dir);
    std::vector<std::string> keys = {"FirstTime", "Coins", "playerlevel", "playername", ""};
    for (int i = 0; i < 40; ++i)
        keys.push_back(concat("k", i));
    for (const std::string& key : keys) {
        (void)store.get_int(key, -1);
        (void)store.get_float(key, -1.0f);
        (void)store.get_string(key, "default");
        if (const PrefsDb::Value* v = store.value(key)) (void)prefs_value::non_zero(*v);
    }
    // Coins may hold any int the input supplied, so a plain + 100 could overflow.
    store.set_int("Coins", add_saturated(store.get_int("Coins"), 100));
    store.flush();
}

}  // namespace sp::fuzz
