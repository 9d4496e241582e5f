#pragma once
// A text file in the data folder that only ever grows by whole lines, for the local service
// backends. Without a folder it writes nothing; after the first failure it reports once and
// writes nothing more, so callers simply keep their records in memory. A last line cut short
// by a crash gets its newline before the next record, and a file past kRotateBytes is moved
// to its ".1" name (events.jsonl to events.1.jsonl, replacing the older one) and restarted.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sp {

class AppendFile {
  public:
    static constexpr uint64_t kRotateBytes = 16u << 20;

    // `label` starts the one failure log line ("analytics", "crash reports").
    AppendFile(const std::filesystem::path& folder, std::string_view file_name, std::string label);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Appends `line` and a newline, written at once. False when nothing was written.
    bool append(std::string_view line);

    // False without a folder or after a failure.
    bool writable() const { return state_ != State::off; }
    // Empty without a folder.
    const std::filesystem::path& path() const { return path_; }
    // Where a full file goes: "events.jsonl" gives "events.1.jsonl".
    std::filesystem::path rotated_path() const;

  private:
    enum class State { unopened, open, off };

    bool open();
    bool rotate();
    bool write_all(std::string_view bytes);
    void close_file();
    void fail(std::string_view why);

    std::filesystem::path path_;
    std::string label_;
    int fd_ = -1;
    uint64_t size_ = 0;
    State state_;
};

}  // namespace sp
