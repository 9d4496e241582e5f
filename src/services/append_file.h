#pragma once
// A text file in the data folder that only ever grows by whole lines, for the local service
// backends. Without a folder it writes nothing; after the first failure it reports once and
// writes nothing more, so callers simply keep their records in memory.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace sp {

class AppendFile {
  public:
    // `label` starts the one failure log line ("analytics", "crash reports").
    AppendFile(const std::filesystem::path& folder, std::string_view file_name, std::string label);

    // Appends `line` and a newline, flushed at once. False when nothing was written.
    bool append(std::string_view line);

    // False without a folder or after a failure.
    bool writable() const { return state_ != State::off; }
    // Empty without a folder.
    const std::filesystem::path& path() const { return path_; }

  private:
    enum class State { unopened, open, off };

    bool open();
    void fail(std::string_view why);

    std::filesystem::path path_;
    std::string label_;
    std::ofstream out_;
    State state_;
};

}  // namespace sp
