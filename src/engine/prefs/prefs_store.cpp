#include "engine/prefs/prefs_store.h"

#include <bit>
#include <cmath>
#include <ctime>
#include <system_error>

#include "engine/util/log.h"

namespace sp {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite";

fs::path with_suffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// The wall clock only names the file, so two damaged files in a row do not collide.
fs::path corrupt_name(const fs::path& file) {
    const std::string base =
        concat(file.string(), ".corrupt-", static_cast<long long>(std::time(nullptr)));
    fs::path p = base;
    std::error_code ec;
    for (int n = 1; fs::exists(p, ec); ++n)
        p = concat(base, "-", n);
    return p;
}

bool same_value(int32_t a, int32_t b) {
    return a == b;
}
bool same_value(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool same_value(const std::string& a, std::string_view b) {
    return a == b;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path folder) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    open(folder);
}

PrefsStore::~PrefsStore() {
    flush();
}

void PrefsStore::open(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail_write(concat("cannot create its folder: ", ec.message()));
    auto db = std::make_unique<PrefsDb>();
    PrefsDb::Outcome o = db->open(file_, values_, stray_rows_);
    if (o.status == PrefsDb::Status::corrupt) {
        // Moved while still open: closing first would let SQLite delete its journal files.
        const bool moved = set_aside(o.why);
        db = std::make_unique<PrefsDb>();
        if (!moved) return;
        o = db->open(file_, values_, stray_rows_);
    }
    if (o.ok()) {
        db_ = std::move(db);
        return;
    }
    db.reset();
    if (values_.empty()) PrefsDb::read(file_, values_, stray_rows_);  // keep progress visible
    fail_write(o.why);
}

bool PrefsStore::set_aside(const std::string& why) {
    const fs::path target = corrupt_name(file_);
    std::error_code ec;
    fs::rename(file_, target, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = with_suffix(file_, suffix);
        std::error_code side_ec;
        if (ec || !fs::exists(side, side_ec)) continue;
        // A stale journal next to a fresh file would be replayed into it: move it or drop it.
        fs::rename(side, with_suffix(target, suffix), side_ec);
        if (side_ec) fs::remove(side, ec);
    }
    if (ec) {
        log("prefs: ", file_.string(), " is not a valid store (", why,
            ") and cannot be moved aside (", ec.message(), "); progress stays in memory only");
        return false;
    }
    log("prefs: ", file_.string(), " is not a valid store (", why, "); moved it to ",
        target.filename().string(), " and started a fresh one");
    return true;
}

void PrefsStore::fail_write(const std::string& why) {
    // Dropping the connection makes this the only report: nothing writes afterwards.
    db_.reset();
    log("prefs: cannot write ", file_.string(), " (", why, "); progress stays in memory only");
}

template <class T>
const T* PrefsStore::find_as(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PrefsStore::get_int(std::string_view key, int def) const {
    const int32_t* v = find_as<int32_t>(key);
    return v ? *v : def;
}

float PrefsStore::get_float(std::string_view key, float def) const {
    const float* v = find_as<float>(key);
    return v ? *v : def;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view def) const {
    const std::string* v = find_as<std::string>(key);
    return v ? *v : std::string(def);
}

bool PrefsStore::has_key(std::string_view key) const {
    return values_.find(key) != values_.end();
}

template <class T, class V>
void PrefsStore::put(std::string_view key, V v) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), Value(std::in_place_type<T>, v));
    } else {
        const T* old = std::get_if<T>(&it->second);
        if (old && same_value(*old, v)) return;
        it->second.template emplace<T>(v);
    }
    mark_dirty(key);
}

void PrefsStore::set_int(std::string_view key, int v) {
    put<int32_t>(key, v);
}

void PrefsStore::set_float(std::string_view key, float v) {
    if (std::isnan(v)) {
        log("prefs: refused NaN for key '", key, "'");
        return;
    }
    put<float>(key, v);
}

void PrefsStore::set_string(std::string_view key, std::string_view v) {
    put<std::string>(key, v);
}

void PrefsStore::mark_dirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefsStore::delete_key(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    mark_dirty(key);
}

void PrefsStore::delete_all() {
    if (values_.empty() && dirty_.empty() && !stray_rows_) return;
    values_.clear();
    dirty_.clear();
    wipe_ = true;
}

void PrefsStore::save() {
    flush();
}

void PrefsStore::flush() {
    if (dirty_.empty() && !wipe_) return;
    if (db_) write_changes();
    dirty_.clear();
    wipe_ = false;
}

void PrefsStore::write_changes() {
    const PrefsDb::Outcome o = db_->write(values_, dirty_, wipe_);
    if (!o.ok()) return fail_write(o.why);
    ++writes_;
    if (wipe_) stray_rows_ = false;
}

}  // namespace sp
