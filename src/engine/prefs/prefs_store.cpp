#include "engine/prefs/prefs_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/util/log.h"
#include "engine/util/private_files.h"

namespace sp {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite";
// A match sets a few keys for the first time (its first headshot, a new best): their map
// entries are made while the store opens, not in the frame.
constexpr size_t kSpareKeys = 64;
constexpr size_t kSpareKeyLength = 47;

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

// The held value, cut short for a log line.
std::string shown(const PrefsDb::Value& v) {
    constexpr size_t kMax = 40;
    std::string text = prefs_value::as_string(v);
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return std::holds_alternative<std::string>(v) ? concat("\"", text, "\"") : text;
}

template <class T>
std::optional<T> convert(const PrefsDb::Value& v) {
    if constexpr (std::is_same_v<T, int32_t>) return prefs_value::as_int(v);
    if constexpr (std::is_same_v<T, float>) return prefs_value::as_float(v);
    if constexpr (std::is_same_v<T, std::string>) return prefs_value::as_string(v);
}

template <class T>
const char* kind_of() {
    return prefs_value::kind_name(PrefsDb::Value(std::in_place_type<T>));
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
    if (!folder.empty()) {
        folder = normal_path(folder);
        file_ = folder / kFileName;
        open(folder);
    }
    keep_spares();
}

PrefsStore::~PrefsStore() {
    flush();
}

void PrefsStore::open(const fs::path& folder) {
    if (const std::error_code ec = make_private_dirs(folder))
        return fail_write(concat("cannot create its folder: ", ec.message()));
    if (!refuse_odd_files()) return;
    struct stat st {};
    if (::lstat(file_.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0) return open_read_only();
    // SQLite could still write to the journal a store keeps there, but could make no new one.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) {
        PrefsDb::read(file_, values_, stray_rows_);
        return fail_write("its folder is read-only");
    }
    auto db = std::make_unique<PrefsDb>();
    PrefsDb::Outcome o = db->open(file_, values_, stray_rows_);
    if (o.status == PrefsDb::Status::corrupt) {
        PrefsDb::Map salvaged = std::exchange(values_, {});
        // Moved while still open: closing first would let SQLite delete its journal files.
        const bool moved = set_aside(o.why, salvaged.size());
        db = std::make_unique<PrefsDb>();
        values_ = std::move(salvaged);
        if (!moved) return;
        PrefsDb::Map fresh;
        o = db->open(file_, fresh, stray_rows_);
        if (o.ok()) {
            db_ = std::move(db);
            return start_from(std::exchange(values_, {}));
        }
    }
    if (o.ok()) {
        db_ = std::move(db);
        return;
    }
    db.reset();
    if (values_.empty()) PrefsDb::read(file_, values_, stray_rows_);  // keep progress visible
    fail_write(o.why);
}

// The store and its journals must be plain files: a link would make the game write, or
// change the mode of, whatever it points at.
bool PrefsStore::refuse_odd_files() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string why = refusal(with_suffix(file_, suffix));
        if (why.empty()) continue;
        fail_write(why);
        return false;
    }
    return true;
}

// A store the user made read-only stays as it is: its values are played in memory.
void PrefsStore::open_read_only() {
    const PrefsDb::Outcome o = PrefsDb::read(file_, values_, stray_rows_);
    if (!o.ok())
        return log("prefs: cannot read ", file_.string(), " (", o.why,
                   "); progress stays in memory only");
    log("prefs: ", file_.string(),
        " is read-only; playing from it in memory, progress will not be saved");
}

// A fresh file takes the rows salvaged from the one set aside, all in its first commit.
void PrefsStore::start_from(PrefsDb::Map salvaged) {
    values_ = std::move(salvaged);
    if (values_.empty()) return;
    for (auto& row : values_)
        mark_dirty(row);
    write_changes();
    settle_changes();
}

bool PrefsStore::set_aside(const std::string& why, size_t kept) {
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
        target.filename().string(), " and started a fresh one",
        kept ? concat(" from its ", kept, " readable rows") : std::string());
    return true;
}

void PrefsStore::fail_write(const std::string& why) {
    // Dropping the connection makes this the only report: nothing writes afterwards.
    db_.reset();
    log("prefs: cannot write ", file_.string(), " (", why, "); progress stays in memory only");
}

template <class T>
T PrefsStore::read_as(std::string_view key, T def) const {
    const Value* held_value = value(key);
    if (!held_value) return def;
    if (const T* v = std::get_if<T>(held_value)) return *v;
    const std::optional<T> converted = convert<T>(*held_value);
    if (odd_reads_.find(key) == odd_reads_.end()) {
        odd_reads_.emplace(key);
        const char* held = prefs_value::kind_name(*held_value);
        if (converted)
            log("prefs: key '", key, "' holds the ", held, " ", shown(*held_value),
                "; read as the ", kind_of<T>(), " ", shown(PrefsDb::Value(*converted)));
        else
            log("prefs: key '", key, "' holds the ", held, " ", shown(*held_value), ", not ",
                std::is_same_v<T, int32_t> ? "an " : "a ", kind_of<T>(), "; reading ",
                shown(PrefsDb::Value(def)), " until it is set");
    }
    return converted ? *converted : def;
}

int PrefsStore::get_int(std::string_view key, int def) const {
    return read_as<int32_t>(key, def);
}

float PrefsStore::get_float(std::string_view key, float def) const {
    return read_as<float>(key, def);
}

std::string PrefsStore::get_string(std::string_view key, std::string_view def) const {
    return read_as<std::string>(key, std::string(def));
}

const PrefsDb::Value* PrefsStore::value(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() || !it->second.value ? nullptr : &*it->second.value;
}

bool PrefsStore::has_key(std::string_view key) const {
    return value(key) != nullptr;
}

std::vector<std::pair<std::string, PrefsDb::Value>> PrefsStore::entries() const {
    std::vector<std::pair<std::string, Value>> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_)
        if (entry.value) out.emplace_back(key, *entry.value);
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// A key the store already holds is changed in place: a string keeps its buffer, and neither
// the map nor the list of changes allocates.
template <class T, class V>
void PrefsStore::put(std::string_view key, V v) {
    auto it = values_.find(key);
    if (it == values_.end()) it = insert_key(key);
    std::optional<Value>& held = it->second.value;
    T* old = held ? std::get_if<T>(&*held) : nullptr;
    if (old && same_value(*old, v)) return;
    if (old)
        *old = v;
    else
        held.emplace(std::in_place_type<T>, v);
    mark_dirty(*it);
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

PrefsDb::Map::iterator PrefsStore::insert_key(std::string_view key) {
    if (spare_.empty()) return values_.try_emplace(std::string(key)).first;
    PrefsDb::Map::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key().assign(key);
    node.mapped() = {};
    return values_.insert(std::move(node)).position;
}

void PrefsStore::keep_spares() {
    values_.reserve(values_.size() + kSpareKeys);
    spare_.reserve(kSpareKeys);
    PrefsDb::Map maker;
    while (spare_.size() < kSpareKeys) {
        spare_.push_back(maker.extract(maker.try_emplace(std::string()).first));
        spare_.back().key().reserve(kSpareKeyLength);
    }
}

void PrefsStore::mark_dirty(PrefsDb::Row& row) {
    if (const auto odd = odd_reads_.find(row.first); odd != odd_reads_.end()) odd_reads_.erase(odd);
    if (row.second.dirty) return;
    row.second.dirty = true;
    changed_.push_back(&row);
}

void PrefsStore::delete_key(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->second.value) return;
    it->second.value.reset();
    mark_dirty(*it);
}

void PrefsStore::delete_all() {
    if (values_.empty() && !stray_rows_) return;
    values_.clear();
    changed_.clear();
    odd_reads_.clear();
    wipe_ = true;
}

void PrefsStore::save() {
    flush();
}

void PrefsStore::flush() {
    if (changed_.empty() && !wipe_) return;
    if (db_) write_changes();
    settle_changes();
    wipe_ = false;
}

// After a commit (or in memory): nothing is pending and deleted keys are gone for good.
void PrefsStore::settle_changes() {
    for (PrefsDb::Row* row : changed_) {
        row->second.dirty = false;
        if (row->second.value) continue;
        const auto it = values_.find(row->first);
        if (spare_.size() < kSpareKeys)
            spare_.push_back(values_.extract(it));
        else
            values_.erase(it);
    }
    changed_.clear();
}

void PrefsStore::write_changes() {
    const PrefsDb::Outcome o = db_->write(changed_, wipe_);
    if (!o.ok()) return fail_write(o.why);
    ++writes_;
    if (wipe_) stray_rows_ = false;
}

}  // namespace sp
