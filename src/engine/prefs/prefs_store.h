#pragma once
// The saved store: ints, floats and strings by key, read from memory, written to SQLite.
// Changes are batched and committed in one transaction per flush, so a process killed between
// frames loses at most that frame's changes and never leaves a damaged file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_db.h"

namespace sp {

class PrefsStore {
  public:
    // An empty folder keeps everything in memory and never touches the disk.
    explicit PrefsStore(std::filesystem::path folder = {});
    // Writes what is still pending (the "on quit" write).
    ~PrefsStore();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Absent keys yield the default. A key holding another kind converts when it is a clean
    // number of the asked kind, else yields the default; either way it is logged once per key
    // and the stored row stays as it is until the key is set.
    int get_int(std::string_view key, int def = 0) const;
    float get_float(std::string_view key, float def = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view def = "") const;

    // Setting a key to the value it already holds is not a change. NaN floats are refused.
    void set_int(std::string_view key, int v);
    void set_float(std::string_view key, float v);
    void set_string(std::string_view key, std::string_view v);

    bool has_key(std::string_view key) const;
    // The stored value as it is, whatever its kind; null when absent.
    const PrefsDb::Value* value(std::string_view key) const;
    // Every key with its value, sorted by key (a snapshot, such as a replay's start).
    std::vector<std::pair<std::string, PrefsDb::Value>> entries() const;
    void delete_key(std::string_view key);
    void delete_all();

    // Both commit every pending change in one transaction; nothing pending runs no SQL at all.
    void save();
    void flush();

    // False when in memory: no folder, or the store could not be opened or written.
    bool persistent() const { return db_ != nullptr; }
    // True when a folder was given but progress is not (or no longer) saved to it.
    bool unsaved() const { return !file_.empty() && !db_; }
    // The store's file (kept even after falling back to memory); empty without a folder.
    const std::filesystem::path& file() const { return file_; }
    // Transactions committed so far.
    uint64_t writes() const { return writes_; }

  private:
    using Value = PrefsDb::Value;

    template <class T>
    T read_as(std::string_view key, T def) const;
    template <class T, class V>
    void put(std::string_view key, V v);
    PrefsDb::Map::iterator insert_key(std::string_view key);
    void mark_dirty(PrefsDb::Row& row);
    void settle_changes();
    void keep_spares();

    void open(const std::filesystem::path& folder);
    bool refuse_odd_files();
    void open_read_only();
    void start_from(PrefsDb::Map salvaged);
    bool set_aside(const std::string& why, size_t kept);
    void fail_write(const std::string& why);
    void write_changes();

    std::filesystem::path file_;
    std::unique_ptr<PrefsDb> db_;         // null when in memory
    PrefsDb::Map values_;                 // deleted keys stay as empty entries until the flush
    std::vector<PrefsDb::Row*> changed_;  // rows set or deleted since the last flush
    std::vector<PrefsDb::Map::node_type> spare_;  // made at open for keys first set later
    mutable PrefsDb::KeySet odd_reads_;           // keys already logged as read as another kind
    bool wipe_ = false;                           // delete_all since the last flush
    bool stray_rows_ = false;                     // rows skipped at load still sit in the file
    uint64_t writes_ = 0;
};

}  // namespace sp
