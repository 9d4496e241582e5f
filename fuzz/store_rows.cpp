// Any bytes as rows of the store's table, of any kind and any value type (the check on kinds
// switched off, as a hand-edited file may have it): the store loads what it can read and
// converts, never crashing.
#include <sqlite3.h>

#include <cstdlib>

#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "store_probe.h"

namespace sp::fuzz {

namespace {

// One row per line: a type byte, then "key=value". The type byte picks the kind column
// and the value's storage class.
void insert_row(sqlite3_stmt* insert, std::string_view line) {
    static constexpr const char* kKinds[] = {"int", "float", "string", "blob", ""};
    const unsigned type = static_cast<unsigned char>(line[0]);
    line.remove_prefix(1);
    const size_t eq = line.find('=');
    const std::string key(line.substr(0, eq));
    const std::string value(eq == std::string_view::npos ? "" : line.substr(eq + 1));
    sqlite3_bind_text(insert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, kKinds[type % 5], -1, SQLITE_STATIC);
    switch ((type / 5) % 5) {
        case 0:
            sqlite3_bind_int64(
                insert, 3, static_cast<sqlite3_int64>(std::strtoll(value.c_str(), nullptr, 10)));
            break;
        case 1:
            sqlite3_bind_double(insert, 3, std::strtod(value.c_str(), nullptr));
            break;
        case 2:
            sqlite3_bind_text(insert, 3, value.c_str(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
            break;
        case 3:
            sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(insert, 3);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
}

}  // namespace

int store_rows(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = scratch_folder();
    clear_folder(dir);
    sqlite3* db = nullptr;
    if (sqlite3_open((dir / "prefs.sqlite").c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    sqlite3_exec(db,
                 "PRAGMA ignore_check_constraints = 1; CREATE TABLE prefs(key TEXT PRIMARY KEY, "
                 "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (!line.empty()) insert_row(insert, line);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    probe_store(dir);
    return 0;
}

}  // namespace sp::fuzz

SP_FUZZ_ENTRY(store_rows)
